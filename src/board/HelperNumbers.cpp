/*
 * Shortens large numbers to their leading digits plus a name for the power of a thousand that was
 * cut off. The names sit in one table keyed by exponent of ten, built on first use and shared from
 * then on. FormatNumber finds its key by counting digits, so it neither divides nor rounds.
 */
#include <string>

#include "board/Helper.h"

namespace {

// The names from 10^30 up, one per step of three.
// clang-format off
const char* const kLongScaleNames[] = {
    "nonillion", "decillion", "undecillion", "duodecillion", "tredecillion", "quattuordecillion",
    "quindecillion", "sexdecillion", "septendecillion", "octodecillion", "novemdecillion", "vigintillion",
    "unvigintillion", "duovigintillion", "tresvigintillion", "quattuorvigintillion", "quinvigintillion",
    "sexvigintillion", "septenvigintillion", "octovigintillion", "novemvigintillion", "trigintillion",
    "untrigintillion", "duotrigintillion", "tretrigintillion", "quattuortrigintillion", "quintrigintillion",
    "sextrigintillion", "septentrigintillion", "octotrigintillion", "novemtrigintillion", "quadragintillion",
    "unquadragintillion", "duoquadragintillion", "trequadragintillion", "quattuorquadragintillion",
    "quinquadragintillion", "sexquadragintillion", "septquadragintillion", "octoquadragintillion",
    "novemquadragintillion", "quinquagintillion", "unquinquagintillion", "duoquinquagintillion",
    "trequinquagintillion", "quattuorquinquagintillion", "quinquinquagintillion", "sexquinquagintillion",
    "septquinquagintillion", "octoquinquagintillion", "novemquinquagintillion", "sexagintillion",
    "unsexagintillion", "duosexagintillion", "tresexagintillion", "quattuorsexagintillion",
    "quinsexagintillion", "sexsexagintillion", "septsexagintillion", "octosexagintillion",
    "novemsexagintillion", "septuagintillion", "unseptuagintillion", "duoseptuagintillion",
    "treseptuagintillion", "quattuorseptuagintillion", "quinseptuagintillion", "sexseptuagintillion",
    "septseptuagintillion", "octoseptuagintillion", "novemseptuagintillion", "octogintillion",
    "unoctogintillion", "duooctogintillion", "treoctogintillion", "quattuoroctogintillion",
    "quinoctogintillion", "sexoctogintillion", "septoctogintillion", "octooctogintillion",
    "novemoctogintillion", "nonagintillion", "unnonagintillion", "duononagintillion", "trenonagintillion",
    "quattuornonagintillion", "quinnonagintillion", "sexnonagintillion", "septnonagintillion",
    "octononagintillion", "novemnonagintillion", "centillion", "uncentillion",
};
// clang-format on

std::map<int, std::string> BuildScales() {
    std::map<int, std::string> scales = {{0, ""},     {3, "K"},    {6, "M"},     {9, "B"},    {12, "tri"},
                                         {15, "qua"}, {18, "qui"}, {21, "sext"}, {24, "sep"}, {27, "oct"}};
    // Keys follow from the order of the names: nonillion gets 30, decillion 33. A name added or
    // dropped in the middle shifts the key of each one after it.
    int key = 30;
    for (const char* name : kLongScaleNames) {
        scales[key] = name;
        key += 3;
    }
    return scales;
}

}  // namespace

const std::map<int, std::string>& Helper::Scales() {
    static const std::map<int, std::string> scales = BuildScales();
    return scales;
}

// Keeps the one to three digits ahead of the remaining groups of three and drops the rest, so
// 16384 and 16999 both give "16K".
std::string Helper::FormatNumber(long long number) {
    const std::string s = std::to_string(number);
    // Negative numbers leave here too, so the digit count below never includes a minus sign.
    if (number <= 8192) return s;
    const int length = int(s.size());
    // For 16384, length is 5, lead is 4 % 3 = 1 and key is 5 - 1 - 1 = 3, which keeps two digits
    // before "K". For 1048576, length is 7, lead 0 and key 6: "1M".
    const int lead = (length - 1) % 3;
    const int key = length - 1 - lead;
    const auto& scales = Scales();
    const auto it = scales.find(key);
    return s.substr(0, size_t(lead + 1)) + (it != scales.end() ? it->second : std::string());
}
