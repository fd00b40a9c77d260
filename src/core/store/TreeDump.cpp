/*
 * Writes an object and everything below it as JSON by recursion: each object gives its name, kind,
 * deleted and modified flags, display template, its fields and list fields as [name, kind, value]
 * triples, then its rows and children as arrays of objects built the same way. All strings pass
 * through JsonQuote, so stored text of any bytes still yields parseable output.
 */
#include "store/TreeDump.h"

#include <nlohmann/json.hpp>

namespace tf {
namespace {

// An empty list gives "[]"; a comma goes before every entry but the first.
void AppendFields(std::string& out, const TBoneFieldList& fields) {
  out += '[';
  for (int i = 0; i < fields.Count(); ++i) {
    const TBoneField* field = fields.FieldByIndex(i);
    if (i > 0) out += ',';
    out += '[' + JsonQuote(field->FieldName()) + ',' + JsonQuote(field->KindName()) + ',' +
           JsonQuote(field->AsString()) + ']';
  }
  out += ']';
}

// Declared ahead because AppendList and AppendObject call each other at every nested row and
// child.
void AppendObject(std::string& out, const TBone& bone);

void AppendList(std::string& out, const TBoneBaseList<TBone>& list) {
  out += '[';
  for (int i = 0; i < list.Count(); ++i) {
    if (i > 0) out += ',';
    AppendObject(out, *list.GetItem(i));
  }
  out += ']';
}

void AppendObject(std::string& out, const TBone& bone) {
  out += "{\"name\":" + JsonQuote(bone.Name());
  out += ",\"kind\":" + JsonQuote(bone.GetKindName());
  out += std::string(",\"deleted\":") + (bone.Deleted ? "true" : "false");
  out += std::string(",\"modified\":") + (bone.GetModified() ? "true" : "false");
  out += ",\"template\":" + JsonQuote(bone.DisplayTemplate());
  out += ",\"fields\":";
  AppendFields(out, bone.Fields());
  out += ",\"listFields\":";
  AppendFields(out, bone.ListFields());
  out += ",\"rows\":";
  AppendList(out, bone.Rows());
  out += ",\"children\":";
  AppendList(out, bone.Children());
  out += '}';
}

}  // namespace

std::string JsonQuote(const std::string& text) {
  // nlohmann's own escaping; what is no valid UTF-8 (stray bytes, overlong
  // forms, encoded surrogates) becomes U+FFFD, so the output always parses.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string DumpTreeJson(const TBone& root) {
  std::string out;
  AppendObject(out, root);
  return out;
}

}  // namespace tf
