/*
 * Keeps column definitions interned in one mutex-guarded pool, so that rows with the same column
 * share one immutable definition node that carries its record bytes; edit values are pooled the
 * same way. A field holds a raw value and a pointer to a pooled edit value. Setters check a value
 * with CanHoldAs, and readers convert it to the column's kind through ConvertForNode. A stored
 * field is the definition's head bytes, the value, the edit value and the tail bytes. Reading
 * compares those bytes with an expected definition, so a file written by this program in the
 * defined order is read without parsing or interning definitions again.
 */
#include "store/BoneField.h"

#include <array>
#include <mutex>
#include <unordered_set>

#include "store/BoneFieldList.h"
#include "store/ValueStream.h"

namespace tf {
namespace {

// The order must follow the TBoneFieldKind numbering: FieldKindName indexes this table by the enum
// value, and FieldKindFromName casts a matching position back to the enum.
const char* const kKindNames[9] = {"string", "textblob", "integer",  "int64", "money",
                                   "float",  "bool",     "datetime", "unknow"};

// Folds value into seed. The result depends on call order, so each hasher below mixes its members
// in one fixed order.
std::size_t Mix(std::size_t seed, std::size_t value) {
  return seed ^ (value + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2));
}

std::size_t HashVariant(const TVariant& v) {
  // The type is mixed in first, so values of different types are spread apart even when their
  // payloads agree. Text mixes in its string hash and any other value mixes in IntValue.
  std::size_t h = Mix(0, static_cast<std::size_t>(v.Type()));
  if (v.IsText()) return Mix(h, std::hash<std::string>()(v.Text()));
  return Mix(h, static_cast<std::size_t>(v.IntValue()));
}

struct TDefHash {
  std::size_t operator()(const TFieldDefNode& n) const {
    const TFieldDef& d = n.Def;
    std::size_t h = 0;
    // Every member hashed here is also compared by TFieldDef's defaulted ==, so equal definitions
    // always hash equally, as the unordered_set requires.
    for (const TAtom* a : {&d.Name, &d.Info, &d.FieldName, &d.DisplayName, &d.ParamName,
                           &d.LinkField, &d.LinkTable, &d.EmptyDateText, &d.FilterExpression})
      h = Mix(h, a->Hash());
    // The six flags are packed into one word, one bit each.
    h = Mix(h, (d.Flag1 << 0) | (d.Flag2 << 1) | (d.Flag3 << 2) | (d.IsKey << 3) |
                   (d.AllowNull << 4) | (d.IsLinked << 5));
    h = Mix(h, static_cast<std::size_t>(d.Kind));
    // Going through uint32 first keeps a negative Size or Tag from being sign-extended.
    h = Mix(h, static_cast<std::size_t>(static_cast<std::uint32_t>(d.Size)));
    h = Mix(h, static_cast<std::size_t>(static_cast<std::uint32_t>(d.Tag)));
    return Mix(h, HashVariant(d.DefaultValue));
  }
};
struct TDefEqual {
  bool operator()(const TFieldDefNode& a, const TFieldDefNode& b) const { return a.Def == b.Def; }
};
struct TVariantHash {
  std::size_t operator()(const TVariant& v) const { return HashVariant(v); }
};

// One mutex guards both sets. The pool hands out raw pointers to set elements, which a rehash
// leaves valid, and this file only ever inserts into the sets.
struct TDefPool {
  std::mutex Lock;
  std::unordered_set<TFieldDefNode, TDefHash, TDefEqual> Defs;
  std::unordered_set<TVariant, TVariantHash> EditValues;
};

TDefPool& Pool() {
  static TDefPool* pool = new TDefPool;  // shared by every row for the whole run
  return *pool;
}

const TFieldDefNode* DefaultDef() {
  // A magic static, so the default definition is interned once even when first reached from
  // several threads.
  static const TFieldDefNode* def = InternFieldDef(TFieldDef{});
  return def;
}

TVarType TagOfKind(TBoneFieldKind kind) {
  switch (kind) {
    case TBoneFieldKind::Integer:
      return TVarType::Integer;
    case TBoneFieldKind::Int64:
      return TVarType::Int64;
    case TBoneFieldKind::Money:
      return TVarType::Currency;
    case TBoneFieldKind::Float:
      return TVarType::Double;
    case TBoneFieldKind::Bool:
      return TVarType::Boolean;
    case TBoneFieldKind::DateTime:
      return TVarType::Date;
    default:
      return TVarType::String;
  }
}

// Null is accepted only when allowNull is set. Text kinds accept anything and Unknow accepts
// nothing else. Other kinds accept a value of their own tag or one whose text parses, so a String
// "42" passes for Integer when TryTextToInt32 reads it.
bool CanHoldAs(const TVariant& value, TBoneFieldKind kind, bool allowNull) {
  if (value.IsNull()) return allowNull;
  switch (kind) {
    case TBoneFieldKind::String:
    case TBoneFieldKind::TextBlob:
      return true;
    case TBoneFieldKind::Unknow:
      return false;
    case TBoneFieldKind::DateTime: {
      if (value.Type() == TVarType::Date) return true;
      const std::string text = value.ToText();
      TDateTime dt;
      // A text that reads as a time must also read as a date and time; any
      // other text is let through and reads as the default.
      return !TryTextToTime(text, dt) || TryTextToDateTime(text, dt);
    }
    default:
      break;
  }
  // From here on only Integer, Int64, Money, Float and Bool remain; each of them maps to a tag of
  // its own.
  if (value.Type() == TagOfKind(kind)) return true;
  const std::string text = value.ToText();
  switch (kind) {
    case TBoneFieldKind::Integer: {
      std::int32_t v;
      return TryTextToInt32(text, v);
    }
    case TBoneFieldKind::Int64: {
      std::int64_t v;
      return TryTextToInt64(text, v);
    }
    case TBoneFieldKind::Money: {
      TCurrency v;
      return TryTextToCurrency(text, v);
    }
    case TBoneFieldKind::Float: {
      double v;
      return TryTextToDouble(text, v);
    }
    case TBoneFieldKind::Bool: {
      bool v;
      return TryTextToBool(text, v);
    }
    default:
      return false;
  }
}

// Writes the nine head members. The order must match ReadHead and CopyHead, and the head bytes are
// compared as a whole when reading.
void WriteHead(TStreamWriter& w, const TFieldDef& d) {
  w.WriteText(d.Name.str());
  w.WriteText(d.Info.str());
  w.WriteBool(d.Flag1);
  w.WriteBool(d.Flag2);
  w.WriteBool(d.Flag3);
  w.WriteBool(d.IsKey);
  w.WriteBool(d.AllowNull);
  w.WriteInteger(d.Size);
  // The kind is stored by name, so an unrecognised name reads back as Unknow.
  w.WriteText(FieldKindName(d.Kind));
}

// The two values are written between head and tail; the order here must match ReadTail.
void WriteTail(TStreamWriter& w, const TFieldDef& d) {
  w.WriteVariant(d.DefaultValue);
  w.WriteText(d.FieldName.str());
  w.WriteText(d.DisplayName.str());
  w.WriteText(d.ParamName.str());
  w.WriteBool(d.IsLinked);
  w.WriteInteger(d.Tag);
  w.WriteText(d.LinkField.str());
  w.WriteText(d.LinkTable.str());
  w.WriteText(d.EmptyDateText.str());
  w.WriteText(d.FilterExpression.str());
}

void ReadHead(TStreamReader& r, TFieldDef& d) {
  d.Name = TAtom(r.ReadText());
  d.Info = TAtom(r.ReadText());
  d.Flag1 = r.ReadBool();
  d.Flag2 = r.ReadBool();
  d.Flag3 = r.ReadBool();
  d.IsKey = r.ReadBool();
  d.AllowNull = r.ReadBool();
  d.Size = r.ReadInteger();
  d.Kind = FieldKindFromName(r.ReadText());
}

void ReadTail(TStreamReader& r, TFieldDef& d) {
  d.DefaultValue = r.ReadVariant();
  d.FieldName = TAtom(r.ReadText());
  d.DisplayName = TAtom(r.ReadText());
  d.ParamName = TAtom(r.ReadText());
  d.IsLinked = r.ReadBool();
  d.Tag = r.ReadInteger();
  d.LinkField = TAtom(r.ReadText());
  d.LinkTable = TAtom(r.ReadText());
  d.EmptyDateText = TAtom(r.ReadText());
  d.FilterExpression = TAtom(r.ReadText());
}

// Copies exactly the members that WriteHead writes. ReadFrom relies on this to join a head it has
// just read with an expected tail.
void CopyHead(TFieldDef& to, const TFieldDef& from) {
  to.Name = from.Name;
  to.Info = from.Info;
  to.Flag1 = from.Flag1;
  to.Flag2 = from.Flag2;
  to.Flag3 = from.Flag3;
  to.IsKey = from.IsKey;
  to.AllowNull = from.AllowNull;
  to.Size = from.Size;
  to.Kind = from.Kind;
}

const TVariant& NullVariant() {
  static const TVariant null{};
  return null;
}

// The value a field of this definition holding `held` reads as.
TVariant ConvertForNode(const TFieldDefNode& node, const TVariant& held) {
  // Unknow always reads as empty text.
  const TBoneFieldKind kind = node.Def.Kind;
  if (kind == TBoneFieldKind::Unknow) return TVariant::String({});
  if (kind == TBoneFieldKind::String || kind == TBoneFieldKind::TextBlob) {
    if (held.Type() == TVarType::String) return held;
    if (held.IsNull()) return node.DefaultText;
    return TVariant::String(held.IsText() ? held.Text() : held.ToText());
  }
  // Float is excluded, so even a held Double is re-parsed through its text.
  if (held.Type() == TagOfKind(kind) && kind != TBoneFieldKind::Float) return held;
  // Widening or narrowing between integer tags: Integer kind holding Int64 7 gives Integer 7,
  // while Int64 5000000000 falls through to the text path below.
  if (kind == TBoneFieldKind::Integer && held.IsInteger() && held.IntValue() >= INT32_MIN &&
      held.IntValue() <= INT32_MAX)
    return TVariant::Integer(static_cast<std::int32_t>(held.IntValue()));
  if (kind == TBoneFieldKind::Int64 && held.IsInteger()) return TVariant::Int64(held.IntValue());
  const std::string& defaultText = node.DefaultText.Text();
  // Null reads as the default. A text that fails to parse also falls back to the default's text,
  // and then to zero or false.
  const std::string text = held.IsNull() ? defaultText : held.ToText();
  switch (kind) {
    case TBoneFieldKind::Integer: {
      std::int32_t v = 0;
      if (!TryTextToInt32(text, v) && !TryTextToInt32(defaultText, v)) v = 0;
      return TVariant::Integer(v);
    }
    case TBoneFieldKind::Int64: {
      std::int64_t v = 0;
      if (!TryTextToInt64(text, v) && !TryTextToInt64(defaultText, v)) v = 0;
      return TVariant::Int64(v);
    }
    case TBoneFieldKind::Money: {
      TCurrency v;
      if (!TryTextToCurrency(text, v) && !TryTextToCurrency(defaultText, v)) v = TCurrency{};
      return TVariant::Currency(v);
    }
    case TBoneFieldKind::Float: {
      double v = 0;
      if (!TryTextToDouble(text, v) && !TryTextToDouble(defaultText, v)) v = 0;
      return TVariant::Double(v);
    }
    case TBoneFieldKind::Bool: {
      bool v = false;
      if (!TryTextToBool(text, v) && !TryTextToBool(defaultText, v)) v = false;
      return TVariant::Bool(v);
    }
    case TBoneFieldKind::DateTime: {
      TDateTime v = 0;
      if (!TryTextToDateTime(text, v) && !TryTextToDateTime(defaultText, v)) v = 0;
      return TVariant::Date(v);
    }
    default:
      return TVariant::String({});
  }
}

// The edit slot as this program writes an unset edit value, followed by the
// record's tail, and the shared value a field keeps when it reads that slot:
// what lets a row's column be read with one compare. Called with the pool
// locked. Float and unknown columns are always read the long way.
void PrepareQuickRead(TFieldDefNode& node, TDefPool& pool) {
  // Needs the pool's lock already held; InternEditValue must not be called from here, because it
  // locks the same non-recursive mutex.
  const TBoneFieldKind kind = node.Def.Kind;
  if (kind == TBoneFieldKind::Float || kind == TBoneFieldKind::Unknow) return;
  const bool text = kind == TBoneFieldKind::String || kind == TBoneFieldKind::TextBlob;
  std::string slot;
  TStreamWriter writer(slot);
  // Produces exactly what WriteTo would write for a Null edit slot: the default's text for text
  // kinds, otherwise Null converted to the kind.
  writer.WriteVariant(text ? node.DefaultText : ConvertForNode(node, NullVariant()));
  TMemorySource source(slot);
  // The bytes are read back so that StoredEdit is built from what a reader really gets. Dropping a
  // value CanHoldAs rejects matches what ReadValues would do with it.
  TStreamReader reader(source);
  const TVariant read = reader.ReadVariant();
  if (!CanHoldAs(read, kind, node.Def.AllowNull)) return;
  node.StoredEdit = &*pool.EditValues.insert(ConvertForNode(node, read)).first;
  node.EditAndTail = slot + node.Tail;
}

// Whether a value read for a column of `kind` moves in as it is, or after
// no more than widening an integer, as Assign would convert it.
bool InKindsForm(const TVariant& value, TBoneFieldKind kind) {
  // For example, an Integer column takes Int64 5 but not Int64 5000000000, and Float never
  // qualifies because Assign re-parses it.
  switch (kind) {
    case TBoneFieldKind::Integer:
      return value.IsInteger() && value.IntValue() >= INT32_MIN && value.IntValue() <= INT32_MAX;
    case TBoneFieldKind::Int64:
      return value.IsInteger();
    case TBoneFieldKind::Float:
    case TBoneFieldKind::Unknow:
      return false;
    default:
      return value.Type() == TagOfKind(kind);
  }
}

}  // namespace

const char* FieldKindName(TBoneFieldKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  // An index past the table gives "unknow".
  return kKindNames[index < 9 ? index : 8];
}

TBoneFieldKind FieldKindFromName(const std::string& name) {
  std::size_t from = 0, to = name.size();
  // Blank means space or a control character from 1 to 31. With a signed char, bytes above 127 are
  // negative and so are kept.
  auto blank = [](char c) { return c == ' ' || (c > 0 && c < ' '); };
  while (from < to && blank(name[from])) ++from;
  while (to > from && blank(name[to - 1])) --to;
  std::string lower = name.substr(from, to - from);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  // Only the first eight names match, so " Integer\t" gives Integer, while "unknow" and any other
  // text give Unknow.
  for (int k = 0; k < 8; ++k)
    if (lower == kKindNames[k]) return static_cast<TBoneFieldKind>(k);
  return TBoneFieldKind::Unknow;
}

const TFieldDefNode* InternFieldDef(const TFieldDef& def) {
  TDefPool& pool = Pool();
  // Hashing and equality look only at Def, so this probe with empty bytes finds a fully built
  // node.
  TFieldDefNode probe{def, {}, {}, {}, {}, nullptr};
  // The lock is held through lookup, building and insert, so each definition is built and stored
  // once.
  std::lock_guard<std::mutex> guard(pool.Lock);
  auto found = pool.Defs.find(probe);
  if (found != pool.Defs.end()) return &*found;
  // The byte strings are built only on a miss, which keeps lookups of known definitions cheap.
  TStreamWriter head(probe.Head), tail(probe.Tail);
  WriteHead(head, def);
  WriteTail(tail, def);
  probe.DefaultText = TVariant::String(def.DefaultValue.ToText());
  PrepareQuickRead(probe, pool);
  return &*pool.Defs.insert(std::move(probe)).first;
}

const TVariant* TBoneField::InternEditValue(const TVariant& value) {
  // Null is never pooled; a null pointer stands for it throughout the field.
  if (value.IsNull()) return nullptr;
  // Edit values are nearly always a handful of defaults; remember the last few.
  thread_local std::array<const TVariant*, 8> recent{};
  thread_local std::size_t next = 0;
  // Cached pointers stay valid because pooled values are never erased. The compare reads an
  // element that no longer changes once inserted.
  for (const TVariant* v : recent)
    if (v && *v == value) return v;
  TDefPool& pool = Pool();
  const TVariant* interned;
  {
    std::lock_guard<std::mutex> guard(pool.Lock);
    // insert returns the existing element for an equal value, so equal values always intern to one
    // pointer and fields can compare pointers.
    interned = &*pool.EditValues.insert(value).first;
  }
  recent[next++ % recent.size()] = interned;
  return interned;
}

TBoneField::TBoneField(TBoneFieldList* owner) : TBoneBase(owner), Def_(DefaultDef()) {}

TBoneField::TBoneField(TBoneFieldList* owner, const TFieldDefNode* node)
    : TBoneBase(owner), Def_(node) {}

TBoneFieldList* TBoneField::FieldList() const {
  return static_cast<TBoneFieldList*>(Owner());
}

void TBoneField::Define(const std::string& fieldName, const std::string& displayName,
                        const std::string& paramName, std::int32_t size, bool allowNull,
                        const TVariant& defaultValue, TBoneFieldKind kind) {
  // Going through ChangeDef leaves the shared node untouched and interns the edited copy once.
  ChangeDef([&](TFieldDef& d) {
    d.FieldName = TAtom(fieldName);
    d.DisplayName = TAtom(displayName);
    d.ParamName = TAtom(paramName);
    d.Size = size;
    d.AllowNull = allowNull;
    d.DefaultValue = defaultValue;
    d.Kind = kind;
  });
}

bool TBoneField::CanHold(const TVariant& value, TBoneFieldKind kind) const {
  return CanHoldAs(value, kind, AllowNull());
}

void TBoneField::SetValue(const TVariant& value) {
  // Values the column cannot hold are ignored silently. An equal value records no change.
  if (!CanHoldAs(value, Kind(), AllowNull()) || Value_ == value) return;
  // Noted before the write, so the journal sees the old state.
  NoteChange();
  Value_ = value;
  NoteContentChange();
}

void TBoneField::SetValue(TVariant&& value) {
  if (!CanHoldAs(value, Kind(), AllowNull()) || Value_ == value) return;
  NoteChange();
  Value_ = std::move(value);
  NoteContentChange();
}

TVariant TBoneField::GetEditValue() const {
  // A missing edit value reads as Null converted, which is the default's value.
  return ConvertToKind(EditValue_ ? *EditValue_ : NullVariant());
}

void TBoneField::SetEditValue(const TVariant& value) {
  if (!CanHoldAs(value, Kind(), AllowNull())) return;
  const TVariant* interned = InternEditValue(value);
  // The pointer compare is enough because interning maps equal values to one pointer.
  if (interned == EditValue_) return;
  NoteChange();
  EditValue_ = interned;
  NoteContentChange();
}

TVariant TBoneField::ConvertToKind(const TVariant& held) const {
  return ConvertForNode(*Def_, held);
}

std::string TBoneField::AsString() const {
  // Text held by a text column is returned as is, without GetValue's copy.
  if (const std::string* text = TextOrNull()) return *text;
  return GetValue().ToText();
}

const std::string* TBoneField::TextOrNull() const {
  const TBoneFieldKind kind = Kind();
  if ((kind == TBoneFieldKind::String || kind == TBoneFieldKind::TextBlob) && Value_.IsText())
    return &Value_.Text();
  return nullptr;
}

TCurrency TBoneField::AsCurrency() const {
  // Fast path for a money column that already holds Currency; anything else is converted and then
  // parsed, ending in an empty TCurrency.
  if (Kind() == TBoneFieldKind::Money && Value_.Type() == TVarType::Currency)
    return Value_.CurrencyValue();
  const TVariant v = GetValue();
  if (v.Type() == TVarType::Currency) return v.CurrencyValue();
  TCurrency c;
  return TryTextToCurrency(v.ToText(), c) ? c : TCurrency{};
}

std::int32_t TBoneField::AsInteger() const {
  const TVariant v = GetValue();
  // Any integer result is narrowed to int32 with a plain cast.
  if (v.IsInteger()) return static_cast<std::int32_t>(v.IntValue());
  std::int32_t i = 0;
  return TryTextToInt32(v.ToText(), i) ? i : 0;
}

bool TBoneField::AsBool() const {
  const TVariant v = GetValue();
  if (v.Type() == TVarType::Boolean) return v.BoolValue();
  bool b = false;
  // A text that fails to parse reads as false.
  return TryTextToBool(v.ToText(), b) && b;
}

void TBoneField::SetKindName(const std::string& name) {
  const TBoneFieldKind kind = FieldKindFromName(name);
  ChangeDef([&](TFieldDef& d) { d.Kind = kind; });
}

void TBoneField::Assign(const TBoneField* other) {
  if (other == nullptr) return;
  NoteChange();
  NoteContentChange();
  const TFieldDef& o = other->Def();
  TVariant value = other->GetValue();
  // Values are checked against the other field's kind and nullability. A rejected value leaves
  // this field's own value in place.
  if (CanHoldAs(value, o.Kind, o.AllowNull)) Value_ = std::move(value);
  const TVariant edit = other->GetEditValue();
  // A Null edit value interns to nullptr when the other field allows Null.
  if (CanHoldAs(edit, o.Kind, o.AllowNull)) EditValue_ = InternEditValue(edit);
  const TFieldDef& mine = Def();
  // When the base members already agree, the whole definition is equal, so the node is shared
  // without interning.
  if (mine.Name == o.Name && mine.Info == o.Info && mine.Flag1 == o.Flag1 &&
      mine.Flag2 == o.Flag2 && mine.Flag3 == o.Flag3) {
    Def_ = other->Def_;
    return;
  }
  // For example, this field keeps its own Name and flags and takes the other field's FieldName,
  // Kind and default, which needs a new interned node.
  TFieldDef d = o;  // everything but the base members, which stay this field's
  d.Name = mine.Name;
  d.Info = mine.Info;
  d.Flag1 = mine.Flag1;
  d.Flag2 = mine.Flag2;
  d.Flag3 = mine.Flag3;
  Def_ = InternFieldDef(d);
}

void TBoneField::AssignTaking(TBoneField& other) {
  // Reading a file merges every stored column into its defined one; a value
  // that needs no conversion moves instead of being copied.
  const TBoneFieldKind kind = other.Kind();
  // Only a value that ConvertForNode returns unchanged may move, so the result stays what Assign
  // would have stored.
  const bool movable = other.Value_.Type() == TagOfKind(kind) && kind != TBoneFieldKind::Float &&
                       kind != TBoneFieldKind::Unknow;
  TVariant taken;
  if (movable) {
    // Emptied before Assign, so Assign copies a Null instead of the real value, and the taken
    // value replaces it afterwards. The other field is left holding Null.
    taken = std::move(other.Value_);
    other.Value_ = TVariant();
  }
  Assign(&other);
  if (movable) Value_ = std::move(taken);
}

bool TBoneField::TakeSameColumn(TBoneField& other) {
  const TBoneFieldKind kind = Kind();
  // Same node pointer means the very same interned definition, so no definition needs to change.
  if (other.Def_ != Def_ || kind == TBoneFieldKind::Float || kind == TBoneFieldKind::Unknow)
    return false;
  const TVarType tag = TagOfKind(kind);
  if (other.Value_.Type() != tag) return false;
  // Every reader of the edit value converts it to the kind first, so a
  // missing one or one of the kind's own tag reads the same as the
  // converted copy Assign would keep.
  if (other.EditValue_ != nullptr && other.EditValue_->Type() != tag) return false;
  NoteChange();
  // The other field is left holding Null.
  Value_ = std::move(other.Value_);
  other.Value_ = TVariant();
  EditValue_ = other.EditValue_;
  return true;
}

void TBoneField::WriteTo(TStreamWriter& writer) const {
  // Record layout: head bytes, value, edit value, tail bytes. ReadFrom and ReadAfterHead expect
  // this order.
  writer.WriteRaw(Def_->Head);
  // Values that already have the kind's tag are written as held, and a Null
  // text slot as the default's text, so that a save makes no copies of them.
  const TBoneFieldKind kind = Kind();
  const TVarType tag = TagOfKind(kind);
  const bool asHeld = kind != TBoneFieldKind::Float && kind != TBoneFieldKind::Unknow;
  const bool text = kind == TBoneFieldKind::String || kind == TBoneFieldKind::TextBlob;
  // The first slot is the value; the second is the edit value, or Null when none is set.
  for (const TVariant* slot : {&Value_, EditValue_ ? EditValue_ : &NullVariant()}) {
    if (asHeld && slot->Type() == tag)
      writer.WriteVariant(*slot);
    else if (text && slot->IsNull())
      writer.WriteVariant(Def_->DefaultText);
    else
      writer.WriteVariant(ConvertToKind(*slot));
  }
  writer.WriteRaw(Def_->Tail);
}

void TBoneField::ReadValues(TStreamReader& reader, TBoneFieldKind kind, bool allowNull) {
  TVariant value = reader.ReadVariant();
  // A value the given kind cannot hold is dropped as Null.
  Value_ = CanHoldAs(value, kind, allowNull) ? std::move(value) : TVariant();
  const TVariant edit = reader.ReadVariant();
  EditValue_ = CanHoldAs(edit, kind, allowNull) ? InternEditValue(edit) : nullptr;
}

bool TBoneField::TakeStoredColumn(TVariant& value, TStreamReader& reader) {
  const TFieldDefNode& node = *Def_;
  // TryConsume is tried last, so nothing is consumed unless the value already qualifies.
  if (node.StoredEdit == nullptr || !InKindsForm(value, node.Def.Kind) ||
      !reader.TryConsume(node.EditAndTail))
    return false;
  // Int64 12 read for an Integer column becomes Integer 12, matching Assign's conversion.
  if (node.Def.Kind == TBoneFieldKind::Integer && value.Type() != TVarType::Integer)
    Value_ = TVariant::Integer(static_cast<std::int32_t>(value.IntValue()));
  else if (node.Def.Kind == TBoneFieldKind::Int64 && value.Type() != TVarType::Int64)
    Value_ = TVariant::Int64(value.IntValue());
  else
    Value_ = std::move(value);
  // This is the same shared value that ReadValues would intern for an unset edit slot.
  EditValue_ = node.StoredEdit;
  return true;
}

void TBoneField::ReadAfterHead(TStreamReader& reader, const TFieldDefNode* expected,
                               TVariant value) {
  const TFieldDef& d = expected->Def;
  Value_ = CanHoldAs(value, d.Kind, d.AllowNull) ? std::move(value) : TVariant();
  const TVariant edit = reader.ReadVariant();
  EditValue_ = CanHoldAs(edit, d.Kind, d.AllowNull) ? InternEditValue(edit) : nullptr;
  // Matching head and tail bytes mean the stored definition equals the expected one, so its node
  // is reused without a pool lookup.
  if (reader.TryConsume(expected->Tail)) {
    Def_ = expected;
    return;
  }
  // The head bytes matched, so the expected definition's head members are right; only the tail is
  // read.
  TFieldDef def = d;
  ReadTail(reader, def);
  Def_ = InternFieldDef(def);
}

void TBoneField::ReadFrom(TStreamReader& reader, const TFieldDefNode* expected) {
  // TryConsume takes the head only when all its bytes match.
  if (expected && reader.TryConsume(expected->Head)) {
    // The usual case: the column is the one expected, known by its bytes.
    ReadAfterHead(reader, expected, reader.ReadVariant());
    return;
  }
  TFieldDef def;
  ReadHead(reader, def);
  // Values are checked against the kind and nullability read from the stored head.
  ReadValues(reader, def.Kind, def.AllowNull);
  // If the tail matches, the expected definition supplies the tail members and the read head
  // replaces its head members.
  if (expected && reader.TryConsume(expected->Tail)) {
    TFieldDef rest = expected->Def;
    CopyHead(rest, def);
    def = rest;
  } else {
    ReadTail(reader, def);
  }
  Def_ = InternFieldDef(def);
}

}  // namespace tf
