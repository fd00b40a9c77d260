/*
 * Backs the account entry form: the type and colour choice lists, the conversion of a stored
 * colour for display, the entry's validity check, and the starting balance that an edited current
 * balance implies. StartingBalanceAfterEdit and StartingBalanceRefusal both derive that balance
 * through StartingExact as an exact TMoneySum. The refusal text is empty when the value fits one
 * amount and the account's running balances stay in range. Otherwise the edit result falls back to
 * the stored starting balance.
 */
#include "workspace/AccountEntry.h"

#include <algorithm>

#include "base/AmountFormat.h"
#include "base/Formats.h"
#include "model/Account.h"
#include "model/BalanceRange.h"
#include "model/ModelText.h"

namespace tf {
namespace {

const std::int32_t kAccountColours[] = {11366697, 1250231, 12740093, 13937996, 14573824,
                                        14595740, 2215720, 4763379,  47690,    50175,
                                        6080154,  6711039, 8078592,  8651007};

}  // namespace

const std::vector<std::string>& AccountTypeItems() {
  static const std::vector<std::string> items = {
      "Current Account", "Credit Card", "Saving Account", "Home Loan", "Vehicle Loan", "Other"};
  return items;
}

std::vector<std::string> AccountTypeChoices(const std::string& stored) {
  std::vector<std::string> choices = AccountTypeItems();
  // A stored type outside the fixed list is appended so it can still be shown and kept; an empty
  // one is not appended.
  if (!stored.empty() && std::find(choices.begin(), choices.end(), stored) == choices.end())
    choices.push_back(stored);
  return choices;
}

int AccountTypeChoice(const std::string& stored) {
  const std::vector<std::string> choices = AccountTypeChoices(stored);
  const auto at = std::find(choices.begin(), choices.end(), stored);
  // An empty stored type is found nowhere and gives 0; an unknown one gives its appended index, 6.
  return at == choices.end() ? 0 : static_cast<int>(at - choices.begin());
}

const std::vector<std::string>& AccountColourItems() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> texts;
    for (std::int32_t colour : kAccountColours) texts.push_back(std::to_string(colour));
    // Sorted as text, not as numbers: "11366697" comes before "1250231".
    std::sort(texts.begin(), texts.end());
    return texts;
  }();
  return items;
}

TColor AccountColourRgb(std::int32_t stored) {
  const auto bgr = static_cast<std::uint32_t>(stored) & 0xFFFFFF;
  // Keeps the low 24 bits and swaps the low and high bytes: 255 (0x0000FF) becomes 0xFF0000.
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

bool IsAccountEntryValid(const std::string& name, int typeIndex) {
  // Only a lower bound on typeIndex is checked.
  return !Trimmed(name).empty() && typeIndex >= 0;
}

namespace {

// The starting balance the entry asks for, exact: the entered balance less
// the transactions' total may lie past the range of one amount.
TMoneySum StartingExact(const TAccount& account, const std::string& loadedText,
                        const std::string& enteredText) {
  const TCurrency starting = account.FieldAt(TAccount::fStartingBalance)->AsCurrency();
  // The box shows two decimals: a text left as shown is no new balance,
  // even when the exact balance has more decimals.
  if (enteredText == loadedText) return starting;
  const TCurrency entered = ParseAmountCurrency(enteredText, TCurrency{});
  const TCurrency current = account.FieldAt(TAccount::fBalance)->AsCurrency();
  // An entry equal to the current balance also counts as no change.
  if (entered == current) return starting;
  // Example: entering 100 when the transactions total 30 gives a starting balance of 70.
  return TMoneySum(entered) - account.TotalAmountExact();
}

}  // namespace

TCurrency StartingBalanceAfterEdit(const TAccount& account, const std::string& loadedText,
                                   const std::string& enteredText) {
  const TMoneySum starting = StartingExact(account, loadedText, enteredText);
  // StartingBalanceRefusal turns away what does not fit before it is stored.
  return starting.AsCurrency().value_or(account.FieldAt(TAccount::fStartingBalance)->AsCurrency());
}

std::string StartingBalanceRefusal(const TAccount& account, const std::string& loadedText,
                                   const std::string& enteredText) {
  const TMoneySum starting = StartingExact(account, loadedText, enteredText);
  const std::optional<TCurrency> fits = starting.AsCurrency();
  // An empty text means the balance is accepted; a balance that does not fit one amount, or whose
  // running balances fail BalancesFit, is refused with a message.
  if (fits && BalancesFit(*fits, AccountBalanceSteps(account))) return {};
  return "With the balance " + std::string(Trimmed(enteredText)) + " the running balance of \"" +
         account.FieldAt(TAccount::fAccountName)->AsString() + "\" would pass " +
         FormatGroupedAmount(kMoneyMax, ",", ".") +
         " either way, the most an amount can hold. Enter a smaller balance.";
}

}  // namespace tf
