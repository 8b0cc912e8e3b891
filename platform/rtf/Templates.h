#pragma once
// The rich text a new recipe starts with: the title box's and the body box's
// content, byte for byte as the editor loads them (the body ends with a
// closing brace and three blanks).
namespace bb {

inline constexpr const char* kTitleTemplateRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New "
    "Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}\\viewkind4\\uc1\\pard\\ul\\b\\f0\\fs30 TYPE THE TITLE "
    "HERE\\ulnone\\b0\\f1\\fs20}";

inline constexpr const char* kBodyTemplateRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New "
    "Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs30 COOKING TIME:  x "
    "Minutes\\par \\par \\i x amt. first ingredient\\par y amt. second ingredient\\par z amt. third "
    "ingredient\\par Add any additional ingredients for your recipe\\par \\par \\i0 Type the recipe "
    "instructions here ...\\par \\par SERVINGS PER RECIPE:  x \\f1\\fs20\\par }   ";

} // namespace bb
