// The host keyboard layouts: what each key types at each level, and what the dead keys compose.
// Written by keyloom-layout-tables from xkeyboard-config 2.35.1 and libX11's en_US.UTF-8 Compose file; do
// not edit. `cmake --build build --target layout-tables` writes it again, and the test
// layout_tables_are_generated fails when it is not what that writes.
//
// A key is its set-1 scan code; its row gives what it types plain, with Shift, with AltGr (Right Alt)
// and with Shift+AltGr, keypad keys with Num Lock on. Dead keys compose with one character after
// them. Windows composes a dead key and a space into the accent alone (´, ¨) where this
// Compose file gives ' and ".
// clang-format off
#include "layouts/LayoutData.h"

namespace keyloom::layouts::data {

namespace {

constexpr char16_t Dead(int n) {
    return static_cast<char16_t>(kDeadKeyBase + n);
}

constexpr PositionRow kPositions[] = {
    {0x02, false}, // keyNum1
    {0x03, false}, // keyNum2
    {0x04, false}, // keyNum3
    {0x05, false}, // keyNum4
    {0x06, false}, // keyNum5
    {0x07, false}, // keyNum6
    {0x08, false}, // keyNum7
    {0x09, false}, // keyNum8
    {0x0a, false}, // keyNum9
    {0x0b, false}, // keyNum0
    {0x0c, false}, // keyDash
    {0x0d, false}, // keyPlus
    {0x10, false}, // keyQ
    {0x11, false}, // keyW
    {0x12, false}, // keyE
    {0x13, false}, // keyR
    {0x14, false}, // keyT
    {0x15, false}, // keyY
    {0x16, false}, // keyU
    {0x17, false}, // keyI
    {0x18, false}, // keyO
    {0x19, false}, // keyP
    {0x1a, false}, // keyLBrace
    {0x1b, false}, // keyRBrace
    {0x1e, false}, // keyA
    {0x1f, false}, // keyS
    {0x20, false}, // keyD
    {0x21, false}, // keyF
    {0x22, false}, // keyG
    {0x23, false}, // keyH
    {0x24, false}, // keyJ
    {0x25, false}, // keyK
    {0x26, false}, // keyL
    {0x27, false}, // keyColon
    {0x28, false}, // keyQuote
    {0x29, false}, // keyTilde
    {0x2b, false}, // keyBSlash
    {0x2c, false}, // keyZ
    {0x2d, false}, // keyX
    {0x2e, false}, // keyC
    {0x2f, false}, // keyV
    {0x30, false}, // keyB
    {0x31, false}, // keyN
    {0x32, false}, // keyM
    {0x33, false}, // keyComma
    {0x34, false}, // keyPeriod
    {0x35, false}, // keyFSlash
    {0x37, false}, // kpStar
    {0x39, false}, // keySpace
    {0x47, false}, // kp7
    {0x48, false}, // kp8
    {0x49, false}, // kp9
    {0x4a, false}, // kpMinus
    {0x4b, false}, // kp4
    {0x4c, false}, // kp5
    {0x4d, false}, // kp6
    {0x4e, false}, // kpPlus
    {0x4f, false}, // kp1
    {0x50, false}, // kp2
    {0x51, false}, // kp3
    {0x52, false}, // kp0
    {0x53, false}, // kpPeriod
    {0x35, true}, // kpFSlash
    {0x73, false}, // keyIntl1
    {0x56, false}, // keyEurope2
    {0x7e, false}, // kpComma
    {0x59, false}, // kpEqual
};

constexpr DeadKeyRow kDeadKeys[] = {
    {"doubleacute", u'\u02dd', 0, 6}, // ˝
    {"macron", u'\u00af', 6, 33}, // ¯
    {"cedilla", u'\u00b8', 39, 27}, // ¸
    {"circumflex", u'^', 66, 57}, // ^
    {"horn", u'\u031b', 123, 13}, // U+031B
    {"ogonek", u'\u02db', 136, 12}, // ˛
    {"breve", u'\u02d8', 148, 17}, // ˘
    {"abovering", u'\u00b0', 165, 10}, // °
    {"belowdot", u'\u0323', 175, 43}, // U+0323
    {"acute", u'\u00b4', 218, 57}, // ´
    {"diaeresis", u'\u00a8', 275, 29}, // ¨
    {"grave", u'`', 304, 29}, // `
    {"tilde", u'~', 333, 33}, // ~
    {"abovedot", u'\u02d9', 366, 49}, // ˙
    {"caron", u'\u02c7', 415, 56}, // ˇ
    {"hook", u'\u0309', 471, 49}, // U+0309
    {"belowmacron", 0, 520, 17}, // -
    {"greek", u'\u00b5', 537, 49}, // µ
    {"stroke", u'/', 586, 44}, // /
    {"currency", u'\u00a4', 630, 45}, // ¤
    {"belowcomma", u',', 675, 5}, // ,
};

constexpr Composition kCompositions[] = {
    // doubleacute
    {u' ', u'\u02dd'}, {u'O', u'\u0150'}, {u'U', u'\u0170'}, {u'o', u'\u0151'}, {u'u', u'\u0171'}, {u'\u00a0', u'\u030b'},
    // macron
    {u' ', u'\u00af'}, {u'A', u'\u0100'}, {u'E', u'\u0112'}, {u'G', u'\u1e20'}, {u'I', u'\u012a'}, {u'O', u'\u014c'},
    {u'U', u'\u016a'}, {u'V', u'\u01d5'}, {u'Y', u'\u0232'}, {u'a', u'\u0101'}, {u'e', u'\u0113'}, {u'g', u'\u1e21'},
    {u'i', u'\u012b'}, {u'o', u'\u014d'}, {u'u', u'\u016b'}, {u'v', u'\u01d6'}, {u'y', u'\u0233'}, {u'\u00a0', u'\u0304'},
    {u'\u00c4', u'\u01de'}, {u'\u00c6', u'\u01e2'}, {u'\u00c9', u'\u1e16'}, {u'\u00d2', u'\u1e50'}, {u'\u00d3', u'\u1e52'}, {u'\u00d6', u'\u022a'},
    {u'\u00dc', u'\u01d5'}, {u'\u00e4', u'\u01df'}, {u'\u00e6', u'\u01e3'}, {u'\u00e8', u'\u1e15'}, {u'\u00e9', u'\u1e17'}, {u'\u00f2', u'\u1e51'},
    {u'\u00f3', u'\u1e53'}, {u'\u00f6', u'\u022b'}, {u'\u00fc', u'\u01d6'},
    // cedilla
    {u' ', u'\u00b8'}, {u'C', u'\u00c7'}, {u'D', u'\u1e10'}, {u'E', u'\u0228'}, {u'G', u'\u0122'}, {u'H', u'\u1e28'},
    {u'K', u'\u0136'}, {u'L', u'\u013b'}, {u'N', u'\u0145'}, {u'R', u'\u0156'}, {u'S', u'\u015e'}, {u'T', u'\u0162'},
    {u'c', u'\u00e7'}, {u'd', u'\u1e11'}, {u'e', u'\u0229'}, {u'g', u'\u0123'}, {u'h', u'\u1e29'}, {u'k', u'\u0137'},
    {u'l', u'\u013c'}, {u'n', u'\u0146'}, {u'r', u'\u0157'}, {u's', u'\u015f'}, {u't', u'\u0163'}, {u'\u00a0', u'\u0327'},
    {u'\u00a2', u'\u20b5'}, {u'\u0106', u'\u1e08'}, {u'\u0107', u'\u1e09'},
    // circumflex
    {u' ', u'^'}, {u'(', u'\u207d'}, {u')', u'\u207e'}, {u'+', u'\u207a'}, {u'-', u'\u207b'}, {u'.', u'\u00b7'},
    {u'0', u'\u2070'}, {u'1', u'\u00b9'}, {u'2', u'\u00b2'}, {u'3', u'\u00b3'}, {u'4', u'\u2074'}, {u'5', u'\u2075'},
    {u'6', u'\u2076'}, {u'7', u'\u2077'}, {u'8', u'\u2078'}, {u'9', u'\u2079'}, {u'=', u'\u207c'}, {u'A', u'\u00c2'},
    {u'C', u'\u0108'}, {u'E', u'\u00ca'}, {u'G', u'\u011c'}, {u'H', u'\u0124'}, {u'I', u'\u00ce'}, {u'J', u'\u0134'},
    {u'O', u'\u00d4'}, {u'S', u'\u015c'}, {u'U', u'\u00db'}, {u'W', u'\u0174'}, {u'Y', u'\u0176'}, {u'Z', u'\u1e90'},
    {u'a', u'\u00e2'}, {u'c', u'\u0109'}, {u'e', u'\u00ea'}, {u'g', u'\u011d'}, {u'h', u'\u0125'}, {u'i', u'\u00ee'},
    {u'j', u'\u0135'}, {u'o', u'\u00f4'}, {u's', u'\u015d'}, {u'u', u'\u00fb'}, {u'w', u'\u0175'}, {u'y', u'\u0177'},
    {u'z', u'\u1e91'}, {u'\u00a0', u'\u0302'}, {u'\u00c0', u'\u1ea6'}, {u'\u00c1', u'\u1ea4'}, {u'\u00c8', u'\u1ec0'}, {u'\u00c9', u'\u1ebe'},
    {u'\u00d2', u'\u1ed2'}, {u'\u00d3', u'\u1ed0'}, {u'\u00e0', u'\u1ea7'}, {u'\u00e1', u'\u1ea5'}, {u'\u00e8', u'\u1ec1'}, {u'\u00e9', u'\u1ebf'},
    {u'\u00f2', u'\u1ed3'}, {u'\u00f3', u'\u1ed1'}, {u'\u2212', u'\u207b'},
    // horn
    {u' ', u'\u031b'}, {u'O', u'\u01a0'}, {u'U', u'\u01af'}, {u'o', u'\u01a1'}, {u'u', u'\u01b0'}, {u'\u00a0', u'\u031b'},
    {u'\u00d2', u'\u1edc'}, {u'\u00d3', u'\u1eda'}, {u'\u00da', u'\u1ee8'}, {u'\u00f2', u'\u1edd'}, {u'\u00f3', u'\u1edb'}, {u'\u00f9', u'\u1eeb'},
    {u'\u00fa', u'\u1ee9'},
    // ogonek
    {u' ', u'\u02db'}, {u'A', u'\u0104'}, {u'E', u'\u0118'}, {u'I', u'\u012e'}, {u'O', u'\u01ea'}, {u'U', u'\u0172'},
    {u'a', u'\u0105'}, {u'e', u'\u0119'}, {u'i', u'\u012f'}, {u'o', u'\u01eb'}, {u'u', u'\u0173'}, {u'\u00a0', u'\u0328'},
    // breve
    {u' ', u'\u02d8'}, {u'A', u'\u0102'}, {u'E', u'\u0114'}, {u'G', u'\u011e'}, {u'I', u'\u012c'}, {u'O', u'\u014e'},
    {u'U', u'\u016c'}, {u'a', u'\u0103'}, {u'e', u'\u0115'}, {u'g', u'\u011f'}, {u'i', u'\u012d'}, {u'o', u'\u014f'},
    {u'u', u'\u016d'}, {u'\u00a0', u'\u0306'}, {u'\u00c1', u'\u1eae'}, {u'\u00e0', u'\u1eb1'}, {u'\u00e1', u'\u1eaf'},
    // abovering
    {u' ', u'\u00b0'}, {u'A', u'\u00c5'}, {u'U', u'\u016e'}, {u'a', u'\u00e5'}, {u'u', u'\u016f'}, {u'w', u'\u1e98'},
    {u'y', u'\u1e99'}, {u'\u00a0', u'\u030a'}, {u'\u00c1', u'\u01fa'}, {u'\u00e1', u'\u01fb'},
    // belowdot
    {u' ', u'\u0323'}, {u'+', u'\u2a25'}, {u'-', u'\u2a2a'}, {u'=', u'\u2a66'}, {u'A', u'\u1ea0'}, {u'B', u'\u1e04'},
    {u'D', u'\u1e0c'}, {u'E', u'\u1eb8'}, {u'H', u'\u1e24'}, {u'I', u'\u1eca'}, {u'K', u'\u1e32'}, {u'L', u'\u1e36'},
    {u'M', u'\u1e42'}, {u'N', u'\u1e46'}, {u'O', u'\u1ecc'}, {u'R', u'\u1e5a'}, {u'S', u'\u1e62'}, {u'T', u'\u1e6c'},
    {u'U', u'\u1ee4'}, {u'V', u'\u1e7e'}, {u'W', u'\u1e88'}, {u'Y', u'\u1ef4'}, {u'Z', u'\u1e92'}, {u'a', u'\u1ea1'},
    {u'b', u'\u1e05'}, {u'd', u'\u1e0d'}, {u'e', u'\u1eb9'}, {u'h', u'\u1e25'}, {u'i', u'\u1ecb'}, {u'k', u'\u1e33'},
    {u'l', u'\u1e37'}, {u'm', u'\u1e43'}, {u'n', u'\u1e47'}, {u'o', u'\u1ecd'}, {u'r', u'\u1e5b'}, {u's', u'\u1e63'},
    {u't', u'\u1e6d'}, {u'u', u'\u1ee5'}, {u'v', u'\u1e7f'}, {u'w', u'\u1e89'}, {u'y', u'\u1ef5'}, {u'z', u'\u1e93'},
    {u'\u00a0', u'\u0323'},
    // acute
    {u' ', u'\''}, {u'A', u'\u00c1'}, {u'C', u'\u0106'}, {u'E', u'\u00c9'}, {u'G', u'\u01f4'}, {u'I', u'\u00cd'},
    {u'K', u'\u1e30'}, {u'L', u'\u0139'}, {u'M', u'\u1e3e'}, {u'N', u'\u0143'}, {u'O', u'\u00d3'}, {u'P', u'\u1e54'},
    {u'R', u'\u0154'}, {u'S', u'\u015a'}, {u'U', u'\u00da'}, {u'V', u'\u01d7'}, {u'W', u'\u1e82'}, {u'Y', u'\u00dd'},
    {u'Z', u'\u0179'}, {u'a', u'\u00e1'}, {u'c', u'\u0107'}, {u'e', u'\u00e9'}, {u'g', u'\u01f5'}, {u'i', u'\u00ed'},
    {u'k', u'\u1e31'}, {u'l', u'\u013a'}, {u'm', u'\u1e3f'}, {u'n', u'\u0144'}, {u'o', u'\u00f3'}, {u'p', u'\u1e55'},
    {u'r', u'\u0155'}, {u's', u'\u015b'}, {u'u', u'\u00fa'}, {u'v', u'\u01d8'}, {u'w', u'\u1e83'}, {u'y', u'\u00fd'},
    {u'z', u'\u017a'}, {u'\u00a0', u'\u0301'}, {u'\u00c2', u'\u1ea4'}, {u'\u00c5', u'\u01fa'}, {u'\u00c6', u'\u01fc'}, {u'\u00c7', u'\u1e08'},
    {u'\u00ca', u'\u1ebe'}, {u'\u00cf', u'\u1e2e'}, {u'\u00d4', u'\u1ed0'}, {u'\u00d8', u'\u01fe'}, {u'\u00dc', u'\u01d7'}, {u'\u00e2', u'\u1ea5'},
    {u'\u00e5', u'\u01fb'}, {u'\u00e6', u'\u01fd'}, {u'\u00e7', u'\u1e09'}, {u'\u00ea', u'\u1ebf'}, {u'\u00ef', u'\u1e2f'}, {u'\u00f4', u'\u1ed1'},
    {u'\u00f8', u'\u01ff'}, {u'\u00fc', u'\u01d8'}, {u'\u03a9', u'\u038f'},
    // diaeresis
    {u' ', u'"'}, {u'\'', u'\u0344'}, {u'A', u'\u00c4'}, {u'E', u'\u00cb'}, {u'H', u'\u1e26'}, {u'I', u'\u00cf'},
    {u'O', u'\u00d6'}, {u'U', u'\u00dc'}, {u'W', u'\u1e84'}, {u'X', u'\u1e8c'}, {u'Y', u'\u0178'}, {u'a', u'\u00e4'},
    {u'e', u'\u00eb'}, {u'h', u'\u1e27'}, {u'i', u'\u00ef'}, {u'o', u'\u00f6'}, {u't', u'\u1e97'}, {u'u', u'\u00fc'},
    {u'w', u'\u1e85'}, {u'x', u'\u1e8d'}, {u'y', u'\u00ff'}, {u'\u00a0', u'\u0308'}, {u'\u00b4', u'\u0344'}, {u'\u00cd', u'\u1e2e'},
    {u'\u00d9', u'\u01db'}, {u'\u00da', u'\u01d7'}, {u'\u00ed', u'\u1e2f'}, {u'\u00f9', u'\u01dc'}, {u'\u00fa', u'\u01d8'},
    // grave
    {u' ', u'`'}, {u'A', u'\u00c0'}, {u'E', u'\u00c8'}, {u'I', u'\u00cc'}, {u'N', u'\u01f8'}, {u'O', u'\u00d2'},
    {u'U', u'\u00d9'}, {u'V', u'\u01db'}, {u'W', u'\u1e80'}, {u'Y', u'\u1ef2'}, {u'a', u'\u00e0'}, {u'e', u'\u00e8'},
    {u'i', u'\u00ec'}, {u'n', u'\u01f9'}, {u'o', u'\u00f2'}, {u'u', u'\u00f9'}, {u'v', u'\u01dc'}, {u'w', u'\u1e81'},
    {u'y', u'\u1ef3'}, {u'\u00a0', u'\u0300'}, {u'\u00c2', u'\u1ea6'}, {u'\u00ca', u'\u1ec0'}, {u'\u00d4', u'\u1ed2'}, {u'\u00dc', u'\u01db'},
    {u'\u00e2', u'\u1ea7'}, {u'\u00ea', u'\u1ec1'}, {u'\u00f4', u'\u1ed3'}, {u'\u00fc', u'\u01dc'}, {u'\u03a9', u'\u1ffa'},
    // tilde
    {u' ', u'~'}, {u'<', u'\u2272'}, {u'=', u'\u2243'}, {u'>', u'\u2273'}, {u'A', u'\u00c3'}, {u'E', u'\u1ebc'},
    {u'I', u'\u0128'}, {u'N', u'\u00d1'}, {u'O', u'\u00d5'}, {u'U', u'\u0168'}, {u'V', u'\u1e7c'}, {u'Y', u'\u1ef8'},
    {u'a', u'\u00e3'}, {u'e', u'\u1ebd'}, {u'i', u'\u0129'}, {u'n', u'\u00f1'}, {u'o', u'\u00f5'}, {u'u', u'\u0169'},
    {u'v', u'\u1e7d'}, {u'y', u'\u1ef9'}, {u'\u00a0', u'\u0303'}, {u'\u00c2', u'\u1eaa'}, {u'\u00ca', u'\u1ec4'}, {u'\u00d3', u'\u1e4c'},
    {u'\u00d4', u'\u1ed6'}, {u'\u00d6', u'\u1e4e'}, {u'\u00da', u'\u1e78'}, {u'\u00e2', u'\u1eab'}, {u'\u00ea', u'\u1ec5'}, {u'\u00f3', u'\u1e4d'},
    {u'\u00f4', u'\u1ed7'}, {u'\u00f6', u'\u1e4f'}, {u'\u00fa', u'\u1e79'},
    // abovedot
    {u' ', u'\u02d9'}, {u'A', u'\u0226'}, {u'B', u'\u1e02'}, {u'C', u'\u010a'}, {u'D', u'\u1e0a'}, {u'E', u'\u0116'},
    {u'F', u'\u1e1e'}, {u'G', u'\u0120'}, {u'H', u'\u1e22'}, {u'I', u'\u0130'}, {u'L', u'\u013f'}, {u'M', u'\u1e40'},
    {u'N', u'\u1e44'}, {u'O', u'\u022e'}, {u'P', u'\u1e56'}, {u'R', u'\u1e58'}, {u'S', u'\u1e60'}, {u'T', u'\u1e6a'},
    {u'W', u'\u1e86'}, {u'X', u'\u1e8a'}, {u'Y', u'\u1e8e'}, {u'Z', u'\u017b'}, {u'a', u'\u0227'}, {u'b', u'\u1e03'},
    {u'c', u'\u010b'}, {u'd', u'\u1e0b'}, {u'e', u'\u0117'}, {u'f', u'\u1e1f'}, {u'g', u'\u0121'}, {u'h', u'\u1e23'},
    {u'i', u'\u0131'}, {u'j', u'\u0237'}, {u'l', u'\u0140'}, {u'm', u'\u1e41'}, {u'n', u'\u1e45'}, {u'o', u'\u022f'},
    {u'p', u'\u1e57'}, {u'r', u'\u1e59'}, {u's', u'\u1e61'}, {u't', u'\u1e6b'}, {u'w', u'\u1e87'}, {u'x', u'\u1e8b'},
    {u'y', u'\u1e8f'}, {u'z', u'\u017c'}, {u'\u00a0', u'\u0307'}, {u'\u015a', u'\u1e64'}, {u'\u015b', u'\u1e65'}, {u'\u0161', u'\u1e67'},
    {u'\u017f', u'\u1e9b'},
    // caron
    {u' ', u'\u02c7'}, {u'(', u'\u208d'}, {u')', u'\u208e'}, {u'+', u'\u208a'}, {u'-', u'\u208b'}, {u'0', u'\u2080'},
    {u'1', u'\u2081'}, {u'2', u'\u2082'}, {u'3', u'\u2083'}, {u'4', u'\u2084'}, {u'5', u'\u2085'}, {u'6', u'\u2086'},
    {u'7', u'\u2087'}, {u'8', u'\u2088'}, {u'9', u'\u2089'}, {u'=', u'\u208c'}, {u'A', u'\u01cd'}, {u'C', u'\u010c'},
    {u'D', u'\u010e'}, {u'E', u'\u011a'}, {u'G', u'\u01e6'}, {u'H', u'\u021e'}, {u'I', u'\u01cf'}, {u'K', u'\u01e8'},
    {u'L', u'\u013d'}, {u'N', u'\u0147'}, {u'O', u'\u01d1'}, {u'R', u'\u0158'}, {u'S', u'\u0160'}, {u'T', u'\u0164'},
    {u'U', u'\u01d3'}, {u'V', u'\u01d9'}, {u'Z', u'\u017d'}, {u'a', u'\u01ce'}, {u'c', u'\u010d'}, {u'd', u'\u010f'},
    {u'e', u'\u011b'}, {u'g', u'\u01e7'}, {u'h', u'\u021f'}, {u'i', u'\u01d0'}, {u'j', u'\u01f0'}, {u'k', u'\u01e9'},
    {u'l', u'\u013e'}, {u'n', u'\u0148'}, {u'o', u'\u01d2'}, {u'r', u'\u0159'}, {u's', u'\u0161'}, {u't', u'\u0165'},
    {u'u', u'\u01d4'}, {u'v', u'\u01da'}, {u'z', u'\u017e'}, {u'\u00a0', u'\u030c'}, {u'\u00dc', u'\u01d9'}, {u'\u00fc', u'\u01da'},
    {u'\u01b7', u'\u01ee'}, {u'\u0292', u'\u01ef'},
    // hook
    {u' ', u'\u0309'}, {u'A', u'\u1ea2'}, {u'B', u'\u0181'}, {u'C', u'\u0187'}, {u'D', u'\u018a'}, {u'E', u'\u1eba'},
    {u'F', u'\u0191'}, {u'G', u'\u0193'}, {u'I', u'\u1ec8'}, {u'K', u'\u0198'}, {u'M', u'\u2c6e'}, {u'N', u'\u019d'},
    {u'O', u'\u1ece'}, {u'P', u'\u01a4'}, {u'T', u'\u01ac'}, {u'U', u'\u1ee6'}, {u'V', u'\u01b2'}, {u'W', u'\u2c72'},
    {u'Y', u'\u1ef6'}, {u'Z', u'\u0224'}, {u'a', u'\u1ea3'}, {u'b', u'\u0253'}, {u'c', u'\u0188'}, {u'd', u'\u0257'},
    {u'e', u'\u1ebb'}, {u'f', u'\u0192'}, {u'g', u'\u0260'}, {u'h', u'\u0266'}, {u'i', u'\u1ec9'}, {u'k', u'\u0199'},
    {u'm', u'\u0271'}, {u'n', u'\u0272'}, {u'o', u'\u1ecf'}, {u'p', u'\u01a5'}, {u'q', u'\u02a0'}, {u'r', u'\u027c'},
    {u's', u'\u0282'}, {u't', u'\u01ad'}, {u'u', u'\u1ee7'}, {u'v', u'\u028b'}, {u'w', u'\u2c73'}, {u'y', u'\u1ef7'},
    {u'z', u'\u0225'}, {u'\u00a0', u'\u0309'}, {u'\u00c2', u'\u1ea8'}, {u'\u00d4', u'\u1ed4'}, {u'\u00e2', u'\u1ea9'}, {u'\u00f4', u'\u1ed5'},
    {u'\u0259', u'\u025a'},
    // belowmacron
    {u'B', u'\u1e06'}, {u'D', u'\u1e0e'}, {u'K', u'\u1e34'}, {u'L', u'\u1e3a'}, {u'N', u'\u1e48'}, {u'R', u'\u1e5e'},
    {u'T', u'\u1e6e'}, {u'Z', u'\u1e94'}, {u'b', u'\u1e07'}, {u'd', u'\u1e0f'}, {u'h', u'\u1e96'}, {u'k', u'\u1e35'},
    {u'l', u'\u1e3b'}, {u'n', u'\u1e49'}, {u'r', u'\u1e5f'}, {u't', u'\u1e6f'}, {u'z', u'\u1e95'},
    // greek
    {u' ', u'\u00b5'}, {u'A', u'\u0391'}, {u'B', u'\u0392'}, {u'D', u'\u0394'}, {u'E', u'\u0395'}, {u'F', u'\u03a6'},
    {u'G', u'\u0393'}, {u'H', u'\u0397'}, {u'I', u'\u0399'}, {u'J', u'\u0398'}, {u'K', u'\u039a'}, {u'L', u'\u039b'},
    {u'M', u'\u039c'}, {u'N', u'\u039d'}, {u'O', u'\u039f'}, {u'P', u'\u03a0'}, {u'Q', u'\u03a7'}, {u'R', u'\u03a1'},
    {u'S', u'\u03a3'}, {u'T', u'\u03a4'}, {u'U', u'\u03a5'}, {u'W', u'\u03a9'}, {u'X', u'\u039e'}, {u'Y', u'\u03a8'},
    {u'Z', u'\u0396'}, {u'a', u'\u03b1'}, {u'b', u'\u03b2'}, {u'd', u'\u03b4'}, {u'e', u'\u03b5'}, {u'f', u'\u03c6'},
    {u'g', u'\u03b3'}, {u'h', u'\u03b7'}, {u'i', u'\u03b9'}, {u'j', u'\u03b8'}, {u'k', u'\u03ba'}, {u'l', u'\u03bb'},
    {u'm', u'\u03bc'}, {u'n', u'\u03bd'}, {u'o', u'\u03bf'}, {u'p', u'\u03c0'}, {u'q', u'\u03c7'}, {u'r', u'\u03c1'},
    {u's', u'\u03c3'}, {u't', u'\u03c4'}, {u'u', u'\u03c5'}, {u'w', u'\u03c9'}, {u'x', u'\u03be'}, {u'y', u'\u03c8'},
    {u'z', u'\u03b6'},
    // stroke
    {u' ', u'/'}, {u'2', u'\u01bb'}, {u'<', u'\u226e'}, {u'=', u'\u2260'}, {u'>', u'\u226f'}, {u'A', u'\u023a'},
    {u'B', u'\u0243'}, {u'C', u'\u023b'}, {u'D', u'\u0110'}, {u'E', u'\u0246'}, {u'G', u'\u01e4'}, {u'H', u'\u0126'},
    {u'I', u'\u0197'}, {u'J', u'\u0248'}, {u'L', u'\u0141'}, {u'O', u'\u00d8'}, {u'P', u'\u2c63'}, {u'R', u'\u024c'},
    {u'T', u'\u0166'}, {u'U', u'\u0244'}, {u'Y', u'\u024e'}, {u'Z', u'\u01b5'}, {u'a', u'\u2c65'}, {u'b', u'\u0180'},
    {u'c', u'\u023c'}, {u'd', u'\u0111'}, {u'e', u'\u0247'}, {u'g', u'\u01e5'}, {u'h', u'\u0127'}, {u'i', u'\u0268'},
    {u'j', u'\u0249'}, {u'l', u'\u0142'}, {u'o', u'\u00f8'}, {u'p', u'\u1d7d'}, {u'r', u'\u024d'}, {u't', u'\u0167'},
    {u'u', u'\u0289'}, {u'y', u'\u024f'}, {u'z', u'\u01b6'}, {u'\u00a0', u'\u0338'}, {u'\u00d3', u'\u01fe'}, {u'\u00f3', u'\u01ff'},
    {u'\u2264', u'\u2270'}, {u'\u2265', u'\u2271'},
    // currency
    {u' ', u'\u00a4'}, {u'A', u'\u20b3'}, {u'B', u'\u20b1'}, {u'C', u'\u20a1'}, {u'D', u'\u20af'}, {u'E', u'\u20a0'},
    {u'F', u'\u20a3'}, {u'G', u'\u20b2'}, {u'H', u'\u20b4'}, {u'I', u'\u17db'}, {u'K', u'\u20ad'}, {u'L', u'\u20a4'},
    {u'M', u'\u2133'}, {u'N', u'\u20a6'}, {u'O', u'\u0af1'}, {u'P', u'\u20a7'}, {u'R', u'\u20a8'}, {u'S', u'$'},
    {u'T', u'\u20ae'}, {u'U', u'\u5713'}, {u'W', u'\u20a9'}, {u'Y', u'\u5186'}, {u'a', u'\u060b'}, {u'b', u'\u0e3f'},
    {u'c', u'\u00a2'}, {u'd', u'\u20ab'}, {u'e', u'\u20ac'}, {u'f', u'\u0192'}, {u'g', u'\u20b2'}, {u'h', u'\u20b4'},
    {u'i', u'\ufdfc'}, {u'k', u'\u20ad'}, {u'l', u'\u00a3'}, {u'm', u'\u20a5'}, {u'n', u'\u20a6'}, {u'o', u'\u0bf9'},
    {u'p', u'\u20b0'}, {u'r', u'\u20a2'}, {u's', u'\u20aa'}, {u't', u'\u09f3'}, {u'u', u'\u5143'}, {u'w', u'\u20a9'},
    {u'y', u'\u00a5'}, {u'\u00de', u'\u09f2'}, {u'\u00fe', u'\u09f2'},
    // belowcomma
    {u' ', u','}, {u'S', u'\u0218'}, {u'T', u'\u021a'}, {u's', u'\u0219'}, {u't', u'\u021b'},
};

constexpr Row kRows[] = {
    {{u'1', u'!', 0, 0}, 0}, // 0: 1 ! - -
    {{u'2', u'@', 0, 0}, 0}, // 1: 2 @ - -
    {{u'3', u'#', 0, 0}, 0}, // 2: 3 # - -
    {{u'4', u'$', 0, 0}, 0}, // 3: 4 $ - -
    {{u'5', u'%', 0, 0}, 0}, // 4: 5 % - -
    {{u'6', u'^', 0, 0}, 0}, // 5: 6 ^ - -
    {{u'7', u'&', 0, 0}, 0}, // 6: 7 & - -
    {{u'8', u'*', 0, 0}, 0}, // 7: 8 * - -
    {{u'9', u'(', 0, 0}, 0}, // 8: 9 ( - -
    {{u'0', u')', 0, 0}, 0}, // 9: 0 ) - -
    {{u'-', u'_', 0, 0}, 0}, // 10: - _ - -
    {{u'=', u'+', 0, 0}, 0}, // 11: = + - -
    {{u'q', u'Q', 0, 0}, 1}, // 12: q Q - -
    {{u'w', u'W', 0, 0}, 1}, // 13: w W - -
    {{u'e', u'E', 0, 0}, 1}, // 14: e E - -
    {{u'r', u'R', 0, 0}, 1}, // 15: r R - -
    {{u't', u'T', 0, 0}, 1}, // 16: t T - -
    {{u'y', u'Y', 0, 0}, 1}, // 17: y Y - -
    {{u'u', u'U', 0, 0}, 1}, // 18: u U - -
    {{u'i', u'I', 0, 0}, 1}, // 19: i I - -
    {{u'o', u'O', 0, 0}, 1}, // 20: o O - -
    {{u'p', u'P', 0, 0}, 1}, // 21: p P - -
    {{u'[', u'{', 0, 0}, 0}, // 22: [ { - -
    {{u']', u'}', 0, 0}, 0}, // 23: ] } - -
    {{u'a', u'A', 0, 0}, 1}, // 24: a A - -
    {{u's', u'S', 0, 0}, 1}, // 25: s S - -
    {{u'd', u'D', 0, 0}, 1}, // 26: d D - -
    {{u'f', u'F', 0, 0}, 1}, // 27: f F - -
    {{u'g', u'G', 0, 0}, 1}, // 28: g G - -
    {{u'h', u'H', 0, 0}, 1}, // 29: h H - -
    {{u'j', u'J', 0, 0}, 1}, // 30: j J - -
    {{u'k', u'K', 0, 0}, 1}, // 31: k K - -
    {{u'l', u'L', 0, 0}, 1}, // 32: l L - -
    {{u';', u':', 0, 0}, 0}, // 33: ; : - -
    {{u'\'', u'"', 0, 0}, 0}, // 34: ' " - -
    {{u'`', u'~', 0, 0}, 0}, // 35: ` ~ - -
    {{u'\\', u'|', 0, 0}, 0}, // 36: U+005C | - -
    {{u'z', u'Z', 0, 0}, 1}, // 37: z Z - -
    {{u'x', u'X', 0, 0}, 1}, // 38: x X - -
    {{u'c', u'C', 0, 0}, 1}, // 39: c C - -
    {{u'v', u'V', 0, 0}, 1}, // 40: v V - -
    {{u'b', u'B', 0, 0}, 1}, // 41: b B - -
    {{u'n', u'N', 0, 0}, 1}, // 42: n N - -
    {{u'm', u'M', 0, 0}, 1}, // 43: m M - -
    {{u',', u'<', 0, 0}, 0}, // 44: , < - -
    {{u'.', u'>', 0, 0}, 0}, // 45: . > - -
    {{u'/', u'?', 0, 0}, 0}, // 46: / ? - -
    {{u'*', u'*', 0, 0}, 0}, // 47: * * - -
    {{u' ', u' ', 0, 0}, 0}, // 48: U+0020 U+0020 - -
    {{u'7', 0, 0, 0}, 0}, // 49: 7 - - -
    {{u'8', 0, 0, 0}, 0}, // 50: 8 - - -
    {{u'9', 0, 0, 0}, 0}, // 51: 9 - - -
    {{u'-', u'-', 0, 0}, 0}, // 52: - - - -
    {{u'4', 0, 0, 0}, 0}, // 53: 4 - - -
    {{u'5', 0, 0, 0}, 0}, // 54: 5 - - -
    {{u'6', 0, 0, 0}, 0}, // 55: 6 - - -
    {{u'+', u'+', 0, 0}, 0}, // 56: + + - -
    {{u'1', 0, 0, 0}, 0}, // 57: 1 - - -
    {{u'2', 0, 0, 0}, 0}, // 58: 2 - - -
    {{u'3', 0, 0, 0}, 0}, // 59: 3 - - -
    {{u'0', 0, 0, 0}, 0}, // 60: 0 - - -
    {{u'.', 0, 0, 0}, 0}, // 61: . - - -
    {{u'/', u'/', 0, 0}, 0}, // 62: / / - -
    {{0, 0, 0, 0}, 0}, // 63: - - - -
    {{u'<', u'>', 0, 0}, 0}, // 64: < > - -
    {{u'.', u'.', 0, 0}, 0}, // 65: . . - -
    {{u'=', u'=', 0, 0}, 0}, // 66: = = - -
    {{u'1', u'!', u'\u00a1', u'\u00b9'}, 0}, // 67: 1 ! ¡ ¹
    {{u'2', u'@', u'\u00b2', Dead(0)}, 0}, // 68: 2 @ ² dead_doubleacute
    {{u'3', u'#', u'\u00b3', Dead(1)}, 0}, // 69: 3 # ³ dead_macron
    {{u'4', u'$', u'\u00a4', u'\u00a3'}, 0}, // 70: 4 $ ¤ £
    {{u'5', u'%', u'\u20ac', Dead(2)}, 0}, // 71: 5 % € dead_cedilla
    {{u'6', Dead(3), u'\u00bc', u'^'}, 0}, // 72: 6 dead_circumflex ¼ ^
    {{u'7', u'&', u'\u00bd', Dead(4)}, 0}, // 73: 7 & ½ dead_horn
    {{u'8', u'*', u'\u00be', Dead(5)}, 0}, // 74: 8 * ¾ dead_ogonek
    {{u'9', u'(', u'\u2018', Dead(6)}, 0}, // 75: 9 ( ‘ dead_breve
    {{u'0', u')', u'\u2019', Dead(7)}, 0}, // 76: 0 ) ’ dead_abovering
    {{u'-', u'_', u'\u00a5', Dead(8)}, 0}, // 77: - _ ¥ dead_belowdot
    {{u'=', u'+', u'\u00d7', u'\u00f7'}, 0}, // 78: = + × ÷
    {{u'q', u'Q', u'\u00e4', u'\u00c4'}, 3}, // 79: q Q ä Ä
    {{u'w', u'W', u'\u00e5', u'\u00c5'}, 3}, // 80: w W å Å
    {{u'e', u'E', u'\u00e9', u'\u00c9'}, 3}, // 81: e E é É
    {{u'r', u'R', u'\u00ae', u'\u00ae'}, 1}, // 82: r R ® ®
    {{u't', u'T', u'\u00fe', u'\u00de'}, 3}, // 83: t T þ Þ
    {{u'y', u'Y', u'\u00fc', u'\u00dc'}, 3}, // 84: y Y ü Ü
    {{u'u', u'U', u'\u00fa', u'\u00da'}, 3}, // 85: u U ú Ú
    {{u'i', u'I', u'\u00ed', u'\u00cd'}, 3}, // 86: i I í Í
    {{u'o', u'O', u'\u00f3', u'\u00d3'}, 3}, // 87: o O ó Ó
    {{u'p', u'P', u'\u00f6', u'\u00d6'}, 3}, // 88: p P ö Ö
    {{u'[', u'{', u'\u00ab', u'\u201c'}, 0}, // 89: [ { « “
    {{u']', u'}', u'\u00bb', u'\u201d'}, 0}, // 90: ] } » ”
    {{u'a', u'A', u'\u00e1', u'\u00c1'}, 3}, // 91: a A á Á
    {{u's', u'S', u'\u00df', u'\u00a7'}, 1}, // 92: s S ß §
    {{u'd', u'D', u'\u00f0', u'\u00d0'}, 3}, // 93: d D ð Ð
    {{u'f', u'F', u'f', u'F'}, 3}, // 94: f F f F
    {{u'g', u'G', u'g', u'G'}, 3}, // 95: g G g G
    {{u'h', u'H', u'h', u'H'}, 3}, // 96: h H h H
    {{u'j', u'J', u'j', u'J'}, 3}, // 97: j J j J
    {{u'k', u'K', u'\u0153', u'\u0152'}, 3}, // 98: k K œ Œ
    {{u'l', u'L', u'\u00f8', u'\u00d8'}, 3}, // 99: l L ø Ø
    {{u';', u':', u'\u00b6', u'\u00b0'}, 0}, // 100: ; : ¶ °
    {{Dead(9), Dead(10), u'\'', u'"'}, 0}, // 101: dead_acute dead_diaeresis ' "
    {{Dead(11), Dead(12), u'`', u'~'}, 0}, // 102: dead_grave dead_tilde ` ~
    {{u'\\', u'|', u'\u00ac', u'\u00a6'}, 0}, // 103: U+005C | ¬ ¦
    {{u'z', u'Z', u'\u00e6', u'\u00c6'}, 3}, // 104: z Z æ Æ
    {{u'x', u'X', u'x', u'X'}, 3}, // 105: x X x X
    {{u'c', u'C', u'\u00a9', u'\u00a2'}, 1}, // 106: c C © ¢
    {{u'v', u'V', u'v', u'V'}, 3}, // 107: v V v V
    {{u'b', u'B', u'b', u'B'}, 3}, // 108: b B b B
    {{u'n', u'N', u'\u00f1', u'\u00d1'}, 3}, // 109: n N ñ Ñ
    {{u'm', u'M', u'\u00b5', u'\u00b5'}, 1}, // 110: m M µ µ
    {{u',', u'<', u'\u00e7', u'\u00c7'}, 0}, // 111: , < ç Ç (Caps Lock: Ç)
    {{u'.', u'>', Dead(13), Dead(14)}, 0}, // 112: . > dead_abovedot dead_caron
    {{u'/', u'?', u'\u00bf', Dead(15)}, 0}, // 113: / ? ¿ dead_hook
    {{u'*', u'*', u'*', u'*'}, 0}, // 114: * * * *
    {{u'-', u'-', u'-', u'-'}, 0}, // 115: - - - -
    {{u'+', u'+', u'+', u'+'}, 0}, // 116: + + + +
    {{u'/', u'/', u'/', u'/'}, 0}, // 117: / / / /
    {{u'\\', u'|', u'\\', u'|'}, 0}, // 118: U+005C | U+005C |
    {{u'1', u'!', u'\u00b9', u'\u00a1'}, 0}, // 119: 1 ! ¹ ¡
    {{u'2', u'"', u'\u00b2', u'\u215b'}, 0}, // 120: 2 " ² ⅛
    {{u'3', u'\u00a3', u'\u00b3', u'\u00a3'}, 0}, // 121: 3 £ ³ £
    {{u'4', u'$', u'\u20ac', u'\u00bc'}, 0}, // 122: 4 $ € ¼
    {{u'5', u'%', u'\u00bd', u'\u215c'}, 0}, // 123: 5 % ½ ⅜
    {{u'6', u'^', u'\u00be', u'\u215d'}, 0}, // 124: 6 ^ ¾ ⅝
    {{u'7', u'&', u'{', u'\u215e'}, 0}, // 125: 7 & { ⅞
    {{u'8', u'*', u'[', u'\u2122'}, 0}, // 126: 8 * [ ™
    {{u'9', u'(', u']', u'\u00b1'}, 0}, // 127: 9 ( ] ±
    {{u'0', u')', u'}', u'\u00b0'}, 0}, // 128: 0 ) } °
    {{u'-', u'_', u'\\', u'\u00bf'}, 0}, // 129: - _ U+005C ¿
    {{u'=', u'+', Dead(2), Dead(5)}, 0}, // 130: = + dead_cedilla dead_ogonek
    {{u'q', u'Q', u'@', u'\u03a9'}, 1}, // 131: q Q @ Ω
    {{u'w', u'W', u'\u017f', u'\u00a7'}, 1}, // 132: w W ſ § (Caps Lock: S)
    {{u'e', u'E', u'e', u'E'}, 3}, // 133: e E e E
    {{u'r', u'R', u'\u00b6', u'\u00ae'}, 1}, // 134: r R ¶ ®
    {{u't', u'T', u'\u0167', u'\u0166'}, 3}, // 135: t T ŧ Ŧ
    {{u'y', u'Y', u'\u2190', u'\u00a5'}, 1}, // 136: y Y ← ¥
    {{u'u', u'U', u'\u2193', u'\u2191'}, 1}, // 137: u U ↓ ↑
    {{u'i', u'I', u'\u2192', u'\u0131'}, 1}, // 138: i I → ı
    {{u'o', u'O', u'\u00f8', u'\u00d8'}, 3}, // 139: o O ø Ø
    {{u'p', u'P', u'\u00fe', u'\u00de'}, 3}, // 140: p P þ Þ
    {{u'[', u'{', Dead(10), Dead(7)}, 0}, // 141: [ { dead_diaeresis dead_abovering
    {{u']', u'}', Dead(12), Dead(1)}, 0}, // 142: ] } dead_tilde dead_macron
    {{u'a', u'A', u'\u00e6', u'\u00c6'}, 3}, // 143: a A æ Æ
    {{u's', u'S', u'\u00df', u'\u1e9e'}, 3}, // 144: s S ß ẞ
    {{u'f', u'F', u'\u0111', u'\u00aa'}, 1}, // 145: f F đ ª (Caps Lock: Đ)
    {{u'g', u'G', u'\u014b', u'\u014a'}, 3}, // 146: g G ŋ Ŋ
    {{u'h', u'H', u'\u0127', u'\u0126'}, 3}, // 147: h H ħ Ħ
    {{u'j', u'J', Dead(15), Dead(4)}, 1}, // 148: j J dead_hook dead_horn
    {{u'k', u'K', u'\u0138', u'&'}, 1}, // 149: k K ĸ &
    {{u'l', u'L', u'\u0142', u'\u0141'}, 3}, // 150: l L ł Ł
    {{u';', u':', Dead(9), Dead(0)}, 0}, // 151: ; : dead_acute dead_doubleacute
    {{u'\'', u'@', Dead(3), Dead(14)}, 0}, // 152: ' @ dead_circumflex dead_caron
    {{u'`', u'\u00ac', u'|', u'|'}, 0}, // 153: ` ¬ | |
    {{u'#', u'~', Dead(11), Dead(6)}, 0}, // 154: # ~ dead_grave dead_breve
    {{u'z', u'Z', u'\u00ab', u'<'}, 1}, // 155: z Z « <
    {{u'x', u'X', u'\u00bb', u'>'}, 1}, // 156: x X » >
    {{u'c', u'C', u'\u00a2', u'\u00a9'}, 1}, // 157: c C ¢ ©
    {{u'v', u'V', u'\u201e', u'\u201a'}, 1}, // 158: v V „ ‚
    {{u'b', u'B', u'\u201c', u'\u2018'}, 1}, // 159: b B “ ‘
    {{u'n', u'N', u'\u201d', u'\u2019'}, 1}, // 160: n N ” ’
    {{u'm', u'M', u'\u00b5', u'\u00ba'}, 1}, // 161: m M µ º
    {{u',', u'<', u'\u2022', u'\u00d7'}, 0}, // 162: , < • ×
    {{u'.', u'>', u'\u00b7', u'\u00f7'}, 0}, // 163: . > · ÷
    {{u'/', u'?', Dead(8), Dead(13)}, 0}, // 164: / ? dead_belowdot dead_abovedot
    {{u'\\', u'|', u'|', u'\u00a6'}, 0}, // 165: U+005C | | ¦
    {{u'2', u'"', u'\u2122', u'\u00b2'}, 0}, // 166: 2 " ™ ²
    {{u'3', u'\u00a3', u'\u00a9', u'\u00b3'}, 0}, // 167: 3 £ © ³
    {{u'4', u'$', u'\u20ac', u'\u00a2'}, 0}, // 168: 4 $ € ¢
    {{u'5', u'%', u'\u00a7', u'\u2020'}, 0}, // 169: 5 % § †
    {{u'6', u'^', Dead(3), u'\u2030'}, 0}, // 170: 6 ^ dead_circumflex ‰
    {{u'7', u'&', u'\u00b6', u'\u204a'}, 0}, // 171: 7 & ¶ ⁊
    {{u'8', u'*', Dead(10), u'\u2022'}, 0}, // 172: 8 * dead_diaeresis •
    {{u'9', u'(', u'\u00aa', u'\u00b7'}, 0}, // 173: 9 ( ª ·
    {{u'0', u')', u'\u00ba', u'\u00b0'}, 0}, // 174: 0 ) º °
    {{u'-', u'_', u'\u2013', u'\u2014'}, 0}, // 175: - _ – —
    {{u'=', u'+', u'\u2260', u'\u00b1'}, 0}, // 176: = + ≠ ±
    {{u'q', u'Q', u'\u0153', u'\u0152'}, 3}, // 177: q Q œ Œ
    {{u'w', u'W', Dead(13), Dead(13)}, 1}, // 178: w W dead_abovedot dead_abovedot
    {{u'r', u'R', u'\u00ae', u'\u2030'}, 1}, // 179: r R ® ‰
    {{u'y', u'Y', u'\u00a5', u'\u00b5'}, 1}, // 180: y Y ¥ µ
    {{u'p', u'P', u'\u201a', 0}, 1}, // 181: p P ‚ -
    {{u'[', u'{', u'\u201c', u'\u201d'}, 0}, // 182: [ { “ ”
    {{u']', u'}', u'\u2018', u'\u2019'}, 0}, // 183: ] } ‘ ’
    {{u'f', u'F', u'\u0192', 0}, 1}, // 184: f F ƒ - (Caps Lock: Ƒ)
    {{u'g', u'G', u'\u00a9', 0}, 1}, // 185: g G © -
    {{u'h', u'H', Dead(13), Dead(13)}, 1}, // 186: h H dead_abovedot dead_abovedot
    {{u'j', u'J', u'\u0131', u'\u00bc'}, 1}, // 187: j J ı ¼
    {{u'k', u'K', Dead(7), u'\u00bd'}, 1}, // 188: k K dead_abovering ½
    {{u'l', u'L', u'\u00b4', u'\u00be'}, 1}, // 189: l L ´ ¾
    {{u';', u':', u'\u2026', u'\u2021'}, 0}, // 190: ; : … ‡
    {{u'\'', u'@', u'\u00e6', u'\u00c6'}, 0}, // 191: ' @ æ Æ (Caps Lock: Æ)
    {{u'`', u'\u00ac', u'\u00a6', 0}, 0}, // 192: ` ¬ ¦ -
    {{u'#', u'~', u'\u00ab', u'\u00bb'}, 0}, // 193: # ~ « »
    {{u'z', u'Z', u'\u27e8', u'\u27e9'}, 1}, // 194: z Z ⟨ ⟩
    {{u'x', u'X', u'\u00d7', u'\u223c'}, 1}, // 195: x X × ∼
    {{u'c', u'C', Dead(2), u'\u00b8'}, 1}, // 196: c C dead_cedilla ¸
    {{u'v', u'V', Dead(14), 0}, 1}, // 197: v V dead_caron -
    {{u'b', u'B', u'\u00a8', 0}, 1}, // 198: b B ¨ -
    {{u'n', u'N', Dead(12), 0}, 1}, // 199: n N dead_tilde -
    {{u'm', u'M', u'\u00af', 0}, 1}, // 200: m M ¯ -
    {{u',', u'<', u'\u2264', u'\u201e'}, 0}, // 201: , < ≤ „
    {{u'.', u'>', u'\u2265', u'\u201a'}, 0}, // 202: . > ≥ ‚
    {{u'/', u'?', u'\u00f7', u'\u00bf'}, 0}, // 203: / ? ÷ ¿
    {{u' ', u' ', u'\u00a0', u'\u00a0'}, 0}, // 204: U+0020 U+0020 U+00A0 U+00A0
    {{u'\\', u'|', Dead(11), Dead(9)}, 0}, // 205: U+005C | dead_grave dead_acute
    {{u'1', u'!', u'\u00b9', u'\u00a1'}, 4}, // 206: 1 ! ¹ ¡
    {{u'3', u'\u00a7', u'\u00b3', u'\u00a3'}, 0}, // 207: 3 § ³ £
    {{u'4', u'$', u'\u00bc', u'\u00a4'}, 4}, // 208: 4 $ ¼ ¤
    {{u'5', u'%', u'\u00bd', u'\u215c'}, 4}, // 209: 5 % ½ ⅜
    {{u'6', u'&', u'\u00ac', u'\u215d'}, 4}, // 210: 6 & ¬ ⅝
    {{u'7', u'/', u'{', u'\u215e'}, 0}, // 211: 7 / { ⅞
    {{u'8', u'(', u'[', u'\u2122'}, 0}, // 212: 8 ( [ ™
    {{u'9', u')', u']', u'\u00b1'}, 0}, // 213: 9 ) ] ±
    {{u'0', u'=', u'}', u'\u00b0'}, 0}, // 214: 0 = } °
    {{u'\u00df', u'?', u'\\', u'\u00bf'}, 0}, // 215: ß ? U+005C ¿ (Caps Lock: ẞ)
    {{Dead(9), Dead(11), Dead(2), Dead(5)}, 4}, // 216: dead_acute dead_grave dead_cedilla dead_ogonek
    {{u'w', u'W', u'\u017f', u'\u00a7'}, 5}, // 217: w W ſ § (Caps Lock: S)
    {{u'e', u'E', u'\u20ac', u'\u20ac'}, 1}, // 218: e E € €
    {{u'r', u'R', u'\u00b6', u'\u00ae'}, 5}, // 219: r R ¶ ®
    {{u't', u'T', u'\u0167', u'\u0166'}, 7}, // 220: t T ŧ Ŧ
    {{u'z', u'Z', u'\u2190', u'\u00a5'}, 5}, // 221: z Z ← ¥
    {{u'u', u'U', u'\u2193', u'\u2191'}, 5}, // 222: u U ↓ ↑
    {{u'i', u'I', u'\u2192', u'\u0131'}, 5}, // 223: i I → ı
    {{u'o', u'O', u'\u00f8', u'\u00d8'}, 7}, // 224: o O ø Ø
    {{u'p', u'P', u'\u00fe', u'\u00de'}, 7}, // 225: p P þ Þ
    {{u'\u00fc', u'\u00dc', Dead(10), Dead(7)}, 5}, // 226: ü Ü dead_diaeresis dead_abovering
    {{u'+', u'*', u'~', u'\u00af'}, 0}, // 227: + * ~ ¯
    {{u'a', u'A', u'\u00e6', u'\u00c6'}, 7}, // 228: a A æ Æ
    {{u's', u'S', u'\u017f', u'\u1e9e'}, 7}, // 229: s S ſ ẞ
    {{u'd', u'D', u'\u00f0', u'\u00d0'}, 7}, // 230: d D ð Ð
    {{u'f', u'F', u'\u0111', u'\u00aa'}, 5}, // 231: f F đ ª (Caps Lock: Đ)
    {{u'g', u'G', u'\u014b', u'\u014a'}, 7}, // 232: g G ŋ Ŋ
    {{u'h', u'H', u'\u0127', u'\u0126'}, 7}, // 233: h H ħ Ħ
    {{u'j', u'J', Dead(8), Dead(13)}, 5}, // 234: j J dead_belowdot dead_abovedot
    {{u'k', u'K', u'\u0138', u'&'}, 5}, // 235: k K ĸ &
    {{u'l', u'L', u'\u0142', u'\u0141'}, 7}, // 236: l L ł Ł
    {{u'\u00f6', u'\u00d6', Dead(0), Dead(8)}, 5}, // 237: ö Ö dead_doubleacute dead_belowdot
    {{u'\u00e4', u'\u00c4', Dead(3), Dead(14)}, 5}, // 238: ä Ä dead_circumflex dead_caron
    {{Dead(3), u'\u00b0', u'\u2032', u'\u2033'}, 4}, // 239: dead_circumflex ° ′ ″
    {{u'#', u'\'', u'\u2019', Dead(6)}, 4}, // 240: # ' ’ dead_breve
    {{u'y', u'Y', u'\u00bb', u'\u203a'}, 5}, // 241: y Y » ›
    {{u'x', u'X', u'\u00ab', u'\u2039'}, 5}, // 242: x X « ‹
    {{u'c', u'C', u'\u00a2', u'\u00a9'}, 5}, // 243: c C ¢ ©
    {{u'v', u'V', u'\u201e', u'\u201a'}, 5}, // 244: v V „ ‚
    {{u'b', u'B', u'\u201c', u'\u2018'}, 5}, // 245: b B “ ‘
    {{u'n', u'N', u'\u201d', u'\u2019'}, 5}, // 246: n N ” ’
    {{u',', u';', u'\u00b7', u'\u00d7'}, 4}, // 247: , ; · ×
    {{u'.', u':', u'\u2026', u'\u00f7'}, 4}, // 248: . : … ÷
    {{u'-', u'_', u'\u2013', u'\u2014'}, 4}, // 249: - _ – —
    {{u'*', u'*', u'*', u'*'}, 4}, // 250: * * * *
    {{u'-', u'-', u'-', u'-'}, 4}, // 251: - - - -
    {{u'+', u'+', u'+', u'+'}, 4}, // 252: + + + +
    {{u',', 0, 0, 0}, 0}, // 253: , - - -
    {{u'/', u'/', u'/', u'/'}, 4}, // 254: / / / /
    {{u'<', u'>', u'|', Dead(16)}, 0}, // 255: < > | dead_belowmacron
    {{u'1', u'+', u'|', u'\u00a1'}, 0}, // 256: 1 + | ¡
    {{u'2', u'"', u'@', u'\u215b'}, 0}, // 257: 2 " @ ⅛
    {{u'3', u'*', u'#', u'\u00a3'}, 0}, // 258: 3 * # £
    {{u'4', u'\u00e7', u'\u00bc', u'$'}, 0}, // 259: 4 ç ¼ $ (Caps Lock: Ç)
    {{u'6', u'&', u'\u00ac', u'\u215d'}, 0}, // 260: 6 & ¬ ⅝
    {{u'7', u'/', u'|', u'\u215e'}, 0}, // 261: 7 / | ⅞
    {{u'8', u'(', u'\u00a2', u'\u2122'}, 0}, // 262: 8 ( ¢ ™
    {{u'\'', u'?', Dead(9), u'\u00bf'}, 0}, // 263: ' ? dead_acute ¿
    {{Dead(3), Dead(11), Dead(12), Dead(5)}, 0}, // 264: dead_circumflex dead_grave dead_tilde dead_ogonek
    {{u'e', u'E', u'\u20ac', u'E'}, 1}, // 265: e E € E
    {{u'z', u'Z', u'\u2190', u'\u00a5'}, 1}, // 266: z Z ← ¥
    {{u'o', u'O', u'\u0153', u'\u0152'}, 3}, // 267: o O œ Œ
    {{u'\u00fc', u'\u00e8', u'[', Dead(7)}, 0}, // 268: ü è [ dead_abovering (Caps Lock: Ü) (Caps Lock: È)
    {{Dead(10), u'!', u']', Dead(1)}, 0}, // 269: dead_diaeresis ! ] dead_macron
    {{u'\u00f6', u'\u00e9', Dead(9), Dead(0)}, 0}, // 270: ö é dead_acute dead_doubleacute (Caps Lock: Ö) (Caps Lock: É)
    {{u'\u00e4', u'\u00e0', u'{', Dead(14)}, 0}, // 271: ä à { dead_caron (Caps Lock: Ä) (Caps Lock: À)
    {{u'\u00a7', u'\u00b0', u'\u00ac', u'\u00ac'}, 0}, // 272: § ° ¬ ¬
    {{u'$', u'\u00a3', u'}', Dead(6)}, 0}, // 273: $ £ } dead_breve
    {{u'y', u'Y', u'\u00ab', u'<'}, 1}, // 274: y Y « <
    {{u',', u';', u'\u2022', u'\u00d7'}, 0}, // 275: , ; • ×
    {{u'.', u':', u'\u00b7', u'\u00f7'}, 0}, // 276: . : · ÷
    {{u'-', u'_', Dead(8), Dead(13)}, 0}, // 277: - _ dead_belowdot dead_abovedot
    {{u'<', u'>', u'\\', u'\u00a6'}, 0}, // 278: < > U+005C ¦
    {{u'\u00e8', u'\u00fc', u'[', Dead(7)}, 0}, // 279: è ü [ dead_abovering (Caps Lock: È) (Caps Lock: Ü)
    {{u'\u00e9', u'\u00f6', Dead(9), Dead(0)}, 0}, // 280: é ö dead_acute dead_doubleacute (Caps Lock: É) (Caps Lock: Ö)
    {{u'\u00e0', u'\u00e4', u'{', Dead(14)}, 0}, // 281: à ä { dead_caron (Caps Lock: À) (Caps Lock: Ä)
    {{u'4', u'$', u'\u00bc', u'\u00a4'}, 0}, // 282: 4 $ ¼ ¤
    {{Dead(9), Dead(11), Dead(2), Dead(5)}, 0}, // 283: dead_acute dead_grave dead_cedilla dead_ogonek
    {{u'\u00fc', u'\u00dc', Dead(10), Dead(7)}, 1}, // 284: ü Ü dead_diaeresis dead_abovering
    {{u's', u'S', u'\u017f', u'\u1e9e'}, 3}, // 285: s S ſ ẞ
    {{u'j', u'J', Dead(8), Dead(13)}, 1}, // 286: j J dead_belowdot dead_abovedot
    {{u'\u00f6', u'\u00d6', Dead(0), Dead(8)}, 1}, // 287: ö Ö dead_doubleacute dead_belowdot
    {{u'\u00e4', u'\u00c4', Dead(3), Dead(14)}, 1}, // 288: ä Ä dead_circumflex dead_caron
    {{Dead(3), u'\u00b0', u'\u2032', u'\u2033'}, 0}, // 289: dead_circumflex ° ′ ″
    {{u'#', u'\'', u'\u2019', Dead(6)}, 0}, // 290: # ' ’ dead_breve
    {{u'y', u'Y', u'\u00bb', u'\u203a'}, 1}, // 291: y Y » ›
    {{u'x', u'X', u'\u00ab', u'\u2039'}, 1}, // 292: x X « ‹
    {{u',', u';', u'\u00b7', u'\u00d7'}, 0}, // 293: , ; · ×
    {{u'.', u':', u'\u2026', u'\u00f7'}, 0}, // 294: . : … ÷
    {{u'&', u'1', u'\u00b9', u'\u00a1'}, 0}, // 295: & 1 ¹ ¡
    {{u'\u00e9', u'2', u'~', u'\u215b'}, 0}, // 296: é 2 ~ ⅛ (Caps Lock: É)
    {{u'"', u'3', u'#', u'\u00a3'}, 0}, // 297: " 3 # £
    {{u'\'', u'4', u'{', u'$'}, 0}, // 298: ' 4 { $
    {{u'(', u'5', u'[', u'\u215c'}, 0}, // 299: ( 5 [ ⅜
    {{u'-', u'6', u'|', u'\u215d'}, 0}, // 300: - 6 | ⅝
    {{u'\u00e8', u'7', u'`', u'\u215e'}, 0}, // 301: è 7 ` ⅞ (Caps Lock: È)
    {{u'_', u'8', u'\\', u'\u2122'}, 0}, // 302: _ 8 U+005C ™
    {{u'\u00e7', u'9', u'^', u'\u00b1'}, 0}, // 303: ç 9 ^ ± (Caps Lock: Ç)
    {{u'\u00e0', u'0', u'@', u'\u00b0'}, 0}, // 304: à 0 @ ° (Caps Lock: À)
    {{u')', u'\u00b0', u']', u'\u00bf'}, 0}, // 305: ) ° ] ¿
    {{u'=', u'+', u'}', Dead(5)}, 0}, // 306: = + } dead_ogonek
    {{u'e', u'E', u'\u20ac', u'\u00a2'}, 1}, // 307: e E € ¢
    {{Dead(3), Dead(10), Dead(10), Dead(7)}, 0}, // 308: dead_circumflex dead_diaeresis dead_diaeresis dead_abovering
    {{u'$', u'\u00a3', u'\u00a4', Dead(1)}, 0}, // 309: $ £ ¤ dead_macron
    {{u'\u00f9', u'%', Dead(3), Dead(14)}, 0}, // 310: ù % dead_circumflex dead_caron (Caps Lock: Ù)
    {{u'\u00b2', u'~', u'\u00ac', u'\u00ac'}, 0}, // 311: ² ~ ¬ ¬
    {{u'*', u'\u00b5', Dead(11), Dead(6)}, 0}, // 312: * µ dead_grave dead_breve
    {{u'w', u'W', u'\u0142', u'\u0141'}, 3}, // 313: w W ł Ł
    {{u',', u'?', Dead(9), Dead(0)}, 0}, // 314: , ? dead_acute dead_doubleacute
    {{u';', u'.', u'\u2022', u'\u00d7'}, 0}, // 315: ; . • ×
    {{u':', u'/', u'\u00b7', u'\u00f7'}, 0}, // 316: : / · ÷
    {{u'!', u'\u00a7', Dead(8), Dead(13)}, 0}, // 317: ! § dead_belowdot dead_abovedot
    {{u'<', u'>', u'|', u'\u00a6'}, 0}, // 318: < > | ¦
    {{u'&', u'1', u'|', u'\u00a1'}, 0}, // 319: & 1 | ¡
    {{u'\u00e9', u'2', u'@', u'\u215b'}, 0}, // 320: é 2 @ ⅛ (Caps Lock: É)
    {{u'\'', u'4', u'\u00bc', u'$'}, 0}, // 321: ' 4 ¼ $
    {{u'(', u'5', u'\u00bd', u'\u215c'}, 0}, // 322: ( 5 ½ ⅜
    {{u'\u00a7', u'6', u'^', u'\u215d'}, 0}, // 323: § 6 ^ ⅝
    {{u'\u00e8', u'7', u'{', u'\u215e'}, 0}, // 324: è 7 { ⅞ (Caps Lock: È)
    {{u'!', u'8', u'[', u'\u2122'}, 0}, // 325: ! 8 [ ™
    {{u'\u00e7', u'9', u'{', u'\u00b1'}, 0}, // 326: ç 9 { ± (Caps Lock: Ç)
    {{u'\u00e0', u'0', u'}', u'\u00b0'}, 0}, // 327: à 0 } ° (Caps Lock: À)
    {{u')', u'\u00b0', u'\\', u'\u00bf'}, 0}, // 328: ) ° U+005C ¿
    {{u'-', u'_', Dead(2), Dead(5)}, 0}, // 329: - _ dead_cedilla dead_ogonek
    {{u'a', u'A', u'@', u'\u03a9'}, 1}, // 330: a A @ Ω
    {{u'z', u'Z', u'\u017f', u'\u00a7'}, 1}, // 331: z Z ſ § (Caps Lock: S)
    {{Dead(3), Dead(10), u'[', Dead(7)}, 0}, // 332: dead_circumflex dead_diaeresis [ dead_abovering
    {{u'$', u'*', u']', Dead(1)}, 0}, // 333: $ * ] dead_macron
    {{u'q', u'Q', u'\u00e6', u'\u00c6'}, 3}, // 334: q Q æ Æ
    {{u'm', u'M', Dead(9), Dead(0)}, 1}, // 335: m M dead_acute dead_doubleacute
    {{u'\u00f9', u'%', Dead(9), Dead(14)}, 0}, // 336: ù % dead_acute dead_caron (Caps Lock: Ù)
    {{u'\u00b2', u'\u00b3', u'\u00ac', u'\u00ac'}, 0}, // 337: ² ³ ¬ ¬
    {{u'\u00b5', u'\u00a3', Dead(11), Dead(6)}, 0}, // 338: µ £ dead_grave dead_breve
    {{u'w', u'W', u'\u00ab', u'<'}, 1}, // 339: w W « <
    {{u',', u'?', Dead(2), u'\u00ba'}, 0}, // 340: , ? dead_cedilla º
    {{u'=', u'+', Dead(12), Dead(13)}, 0}, // 341: = + dead_tilde dead_abovedot
    {{u'<', u'>', u'\\', u'\\'}, 0}, // 342: < > U+005C U+005C
    {{u'1', u'!', u'|', u'\u00a1'}, 0}, // 343: 1 ! | ¡
    {{u'3', u'\u00b7', u'#', u'\u00a3'}, 0}, // 344: 3 · # £
    {{u'4', u'$', u'~', u'$'}, 0}, // 345: 4 $ ~ $
    {{u'\'', u'?', u'\\', u'\u00bf'}, 0}, // 346: ' ? U+005C ¿
    {{u'\u00a1', u'\u00bf', Dead(2), Dead(5)}, 0}, // 347: ¡ ¿ dead_cedilla dead_ogonek
    {{Dead(11), Dead(3), u'[', Dead(7)}, 0}, // 348: dead_grave dead_circumflex [ dead_abovering
    {{u'+', u'*', u']', Dead(1)}, 0}, // 349: + * ] dead_macron
    {{u'\u00f1', u'\u00d1', Dead(12), Dead(0)}, 1}, // 350: ñ Ñ dead_tilde dead_doubleacute
    {{Dead(9), Dead(10), u'{', Dead(14)}, 0}, // 351: dead_acute dead_diaeresis { dead_caron
    {{u'\u00ba', u'\u00aa', u'\\', u'\\'}, 0}, // 352: º ª U+005C U+005C
    {{u'\u00e7', u'\u00c7', u'}', Dead(6)}, 1}, // 353: ç Ç } dead_breve
    {{u'3', u'#', u'\u00b7', u'\u00a3'}, 0}, // 354: 3 # · £
    {{u'\u00bf', u'\u00a1', Dead(2), Dead(5)}, 0}, // 355: ¿ ¡ dead_cedilla dead_ogonek
    {{Dead(9), Dead(10), Dead(10), Dead(7)}, 0}, // 356: dead_acute dead_diaeresis dead_diaeresis dead_abovering
    {{u'+', u'*', u'~', Dead(1)}, 0}, // 357: + * ~ dead_macron
    {{u'\u00f1', u'\u00d1', u'~', Dead(0)}, 1}, // 358: ñ Ñ ~ dead_doubleacute
    {{u'{', u'[', Dead(3), u'{'}, 0}, // 359: { [ dead_circumflex {
    {{u'|', u'\u00b0', u'\u00ac', u'\u00ac'}, 0}, // 360: | ° ¬ ¬
    {{u'}', u']', Dead(11), u'}'}, 0}, // 361: } ] dead_grave }
    {{u'<', u'>', u'\\', u'|'}, 0}, // 362: < > U+005C |
    {{u'3', u'#', u'\u00a3', u'\u00a3'}, 0}, // 363: 3 # £ £
    {{u'4', u'$', u'\u00a7', u'$'}, 0}, // 364: 4 $ § $
    {{u'\u00ab', u'\u00bb', Dead(2), Dead(5)}, 0}, // 365: « » dead_cedilla dead_ogonek
    {{u'+', u'*', Dead(10), Dead(7)}, 0}, // 366: + * dead_diaeresis dead_abovering
    {{Dead(9), Dead(11), Dead(12), Dead(1)}, 0}, // 367: dead_acute dead_grave dead_tilde dead_macron
    {{u'\u00e7', u'\u00c7', Dead(9), Dead(0)}, 1}, // 368: ç Ç dead_acute dead_doubleacute
    {{u'\u00ba', u'\u00aa', Dead(3), Dead(14)}, 0}, // 369: º ª dead_circumflex dead_caron
    {{u'\\', u'|', u'\u00ac', u'\u00ac'}, 0}, // 370: U+005C | ¬ ¬
    {{Dead(12), Dead(3), Dead(11), Dead(6)}, 0}, // 371: dead_tilde dead_circumflex dead_grave dead_breve
    {{u'2', u'@', u'\u00b2', u'\u00bd'}, 0}, // 372: 2 @ ² ½
    {{u'3', u'#', u'\u00b3', u'\u00be'}, 0}, // 373: 3 # ³ ¾
    {{u'4', u'$', u'\u00a3', u'\u00bc'}, 0}, // 374: 4 $ £ ¼
    {{u'5', u'%', u'\u00a2', u'\u215c'}, 0}, // 375: 5 % ¢ ⅜
    {{u'6', Dead(10), u'\u00ac', u'\u00a8'}, 0}, // 376: 6 dead_diaeresis ¬ ¨
    {{u'=', u'+', u'\u00a7', Dead(5)}, 0}, // 377: = + § dead_ogonek
    {{u'q', u'Q', u'/', u'/'}, 1}, // 378: q Q / /
    {{u'w', u'W', u'?', u'?'}, 1}, // 379: w W ? ?
    {{u'e', u'E', u'\u00b0', u'\u00b0'}, 1}, // 380: e E ° °
    {{Dead(9), Dead(11), u'\u00b4', u'`'}, 0}, // 381: dead_acute dead_grave ´ `
    {{u'[', u'{', u'\u00aa', Dead(1)}, 0}, // 382: [ { ª dead_macron
    {{Dead(12), Dead(3), u'~', u'^'}, 0}, // 383: dead_tilde dead_circumflex ~ ^
    {{u'\'', u'"', u'\u00ac', u'\u00ac'}, 0}, // 384: ' " ¬ ¬
    {{u']', u'}', u'\u00ba', u'\u00ba'}, 0}, // 385: ] } º º
    {{u'c', u'C', u'\u00a9', u'\u00a9'}, 1}, // 386: c C © ©
    {{u';', u':', Dead(8), Dead(13)}, 0}, // 387: ; : dead_belowdot dead_abovedot
    {{u'/', u'?', u'\u00b0', u'\u00bf'}, 0}, // 388: / ? ° ¿
    {{u'\\', u'|', Dead(14), Dead(6)}, 0}, // 389: U+005C | dead_caron dead_breve
    {{u'2', u'"', u'\u00b2', Dead(0)}, 0}, // 390: 2 " ² dead_doubleacute
    {{u'3', u'\u00a3', u'\u00b3', Dead(12)}, 0}, // 391: 3 £ ³ dead_tilde
    {{u'4', u'$', u'\u00bc', u'\u215b'}, 0}, // 392: 4 $ ¼ ⅛
    {{u'0', u'=', u'}', Dead(5)}, 0}, // 393: 0 = } dead_ogonek
    {{u'\'', u'?', u'`', u'\u00bf'}, 0}, // 394: ' ? ` ¿
    {{u'\u00ec', u'^', u'~', Dead(3)}, 0}, // 395: ì ^ ~ dead_circumflex (Caps Lock: Ì)
    {{u'\u00e8', u'\u00e9', u'[', u'{'}, 0}, // 396: è é [ { (Caps Lock: È) (Caps Lock: É)
    {{u'+', u'*', u']', u'}'}, 0}, // 397: + * ] }
    {{u'\u00f2', u'\u00e7', u'@', Dead(2)}, 0}, // 398: ò ç @ dead_cedilla (Caps Lock: Ò) (Caps Lock: Ç)
    {{u'\u00e0', u'\u00b0', u'#', Dead(7)}, 0}, // 399: à ° # dead_abovering (Caps Lock: À)
    {{u'\u00f9', u'\u00a7', Dead(11), Dead(6)}, 0}, // 400: ù § dead_grave dead_breve (Caps Lock: Ù)
    {{u'v', u'V', u'\u201c', u'\u2018'}, 1}, // 401: v V “ ‘
    {{u'b', u'B', u'\u201d', u'\u2019'}, 1}, // 402: b B ” ’
    {{u',', u';', Dead(9), u'\u00d7'}, 0}, // 403: , ; dead_acute ×
    {{u'.', u':', u'\u00b7', Dead(10)}, 0}, // 404: . : · dead_diaeresis
    {{u'-', u'_', Dead(1), u'\u00f7'}, 0}, // 405: - _ dead_macron ÷
    {{u'<', u'>', u'\u00ab', u'\u00bb'}, 0}, // 406: < > « »
    {{u'3', u'#', u'\u00b3', u'\u00a3'}, 0}, // 407: 3 # ³ £
    {{u'4', u'$', u'\u00bc', u'$'}, 0}, // 408: 4 $ ¼ $
    {{u'6', u'&', u'\u00be', u'\u215d'}, 0}, // 409: 6 & ¾ ⅝
    {{u'7', u'_', u'\u00a3', u'\u215e'}, 0}, // 410: 7 _ £ ⅞
    {{u'8', u'(', u'{', u'['}, 0}, // 411: 8 ( { [
    {{u'9', u')', u'}', u']'}, 0}, // 412: 9 ) } ]
    {{u'0', u'\'', u'\u00b0', u'\u2122'}, 0}, // 413: 0 ' ° ™
    {{u'/', u'?', u'\\', u'\u00bf'}, 0}, // 414: / ? U+005C ¿
    {{u'\u00b0', Dead(12), Dead(2), Dead(5)}, 0}, // 415: ° dead_tilde dead_cedilla dead_ogonek
    {{u'y', u'Y', u'\u00ff', u'\u00a5'}, 1}, // 416: y Y ÿ ¥
    {{u'u', u'U', u'\u00fc', u'\u00dc'}, 3}, // 417: u U ü Ü
    {{u'i', u'I', u'\u00ef', u'\u00cf'}, 3}, // 418: i I ï Ï
    {{u'o', u'O', u'\u00f2', u'\u00d2'}, 3}, // 419: o O ò Ò
    {{u'p', u'P', u'\u00b6', u'\u00de'}, 1}, // 420: p P ¶ Þ
    {{Dead(10), Dead(3), u'~', u'^'}, 0}, // 421: dead_diaeresis dead_circumflex ~ ^
    {{u'*', u'|', Dead(12), Dead(1)}, 0}, // 422: * | dead_tilde dead_macron
    {{u'f', u'F', u'\u00aa', u'\u00aa'}, 1}, // 423: f F ª ª
    {{u'+', u'\u00b1', Dead(9), Dead(0)}, 0}, // 424: + ± dead_acute dead_doubleacute
    {{Dead(9), Dead(11), u'\'', u'`'}, 0}, // 425: dead_acute dead_grave ' `
    {{u'@', u'\u00a7', u'\u00ac', u'\u00ac'}, 0}, // 426: @ § ¬ ¬
    {{u'<', u'>', Dead(11), Dead(6)}, 0}, // 427: < > dead_grave dead_breve
    {{u'm', u'M', u'\u03bc', u'\u00ba'}, 1}, // 428: m M μ º (Caps Lock: Μ)
    {{u',', u';', u'\u00b8', u'\u00ab'}, 0}, // 429: , ; ¸ «
    {{u'.', u':', u'\u00b7', u'\u00bb'}, 0}, // 430: . : · »
    {{u'-', u'=', u'\u00ad', Dead(13)}, 0}, // 431: - = ­ dead_abovedot
    {{u']', u'[', u'|', u'\u00a6'}, 0}, // 432: ] [ | ¦
    {{u'2', u'"', u'@', u'\u00b2'}, 0}, // 433: 2 " @ ²
    {{u'3', u'#', u'\u00a3', u'\u00b3'}, 0}, // 434: 3 # £ ³
    {{u'4', u'\u00a4', u'$', u'\u00bc'}, 0}, // 435: 4 ¤ $ ¼
    {{u'5', u'%', u'\u20ac', u'\u00a2'}, 0}, // 436: 5 % € ¢
    {{u'6', u'&', u'\u00a5', u'\u215d'}, 0}, // 437: 6 & ¥ ⅝
    {{u'7', u'/', u'{', u'\u00f7'}, 0}, // 438: 7 / { ÷
    {{u'8', u'(', u'[', u'\u00ab'}, 0}, // 439: 8 ( [ «
    {{u'9', u')', u']', u'\u00bb'}, 0}, // 440: 9 ) ] »
    {{u'+', u'?', u'\\', u'\u00bf'}, 0}, // 441: + ? U+005C ¿
    {{Dead(9), Dead(11), u'\u00b1', u'\u00ac'}, 0}, // 442: dead_acute dead_grave ± ¬
    {{u'\u00e5', u'\u00c5', Dead(10), Dead(7)}, 1}, // 443: å Å dead_diaeresis dead_abovering
    {{Dead(10), Dead(3), Dead(12), Dead(14)}, 0}, // 444: dead_diaeresis dead_circumflex dead_tilde dead_caron
    {{u'a', u'A', u'\u00aa', u'\u00ba'}, 1}, // 445: a A ª º
    {{u'\u00f6', u'\u00d6', u'\u00f8', u'\u00d8'}, 3}, // 446: ö Ö ø Ø
    {{u'\u00e4', u'\u00c4', u'\u00e6', u'\u00c6'}, 3}, // 447: ä Ä æ Æ
    {{u'\u00a7', u'\u00bd', u'\u00b6', u'\u00be'}, 0}, // 448: § ½ ¶ ¾
    {{u'\'', u'*', u'\u00b4', u'\u00d7'}, 0}, // 449: ' * ´ ×
    {{u',', u';', Dead(2), Dead(5)}, 0}, // 450: , ; dead_cedilla dead_ogonek
    {{u'.', u':', u'\u00b7', Dead(13)}, 0}, // 451: . : · dead_abovedot
    {{u' ', u' ', u' ', u'\u00a0'}, 0}, // 452: U+0020 U+0020 U+0020 U+00A0
    {{u'1', u'!', 0, u'\u00a1'}, 0}, // 453: 1 ! - ¡
    {{u'2', u'"', u'@', u'\u201d'}, 0}, // 454: 2 " @ ”
    {{u'3', u'#', u'\u00a3', u'\u00bb'}, 0}, // 455: 3 # £ »
    {{u'4', u'\u00a4', u'$', u'\u00ab'}, 0}, // 456: 4 ¤ $ «
    {{u'5', u'%', u'\u2030', u'\u201c'}, 0}, // 457: 5 % ‰ “
    {{u'6', u'&', u'\u201a', u'\u201e'}, 0}, // 458: 6 & ‚ „
    {{u'7', u'/', u'{', 0}, 0}, // 459: 7 / { -
    {{u'8', u'(', u'[', u'<'}, 0}, // 460: 8 ( [ <
    {{u'9', u')', u']', u'>'}, 0}, // 461: 9 ) ] >
    {{u'q', u'Q', u'q', u'Q'}, 3}, // 462: q Q q Q
    {{u'w', u'W', u'w', u'W'}, 3}, // 463: w W w W
    {{u'e', u'E', u'\u20ac', 0}, 1}, // 464: e E € -
    {{u'r', u'R', u'r', u'R'}, 3}, // 465: r R r R
    {{u'y', u'Y', u'y', u'Y'}, 3}, // 466: y Y y Y
    {{u'u', u'U', u'u', u'U'}, 3}, // 467: u U u U
    {{u'i', u'I', u'\u0131', u'|'}, 1}, // 468: i I ı |
    {{u'p', u'P', Dead(4), Dead(15)}, 1}, // 469: p P dead_horn dead_hook
    {{u'\u00e5', u'\u00c5', Dead(0), Dead(7)}, 1}, // 470: å Å dead_doubleacute dead_abovering
    {{Dead(10), Dead(3), Dead(12), Dead(1)}, 0}, // 471: dead_diaeresis dead_circumflex dead_tilde dead_macron
    {{u'a', u'A', u'\u0259', u'\u018f'}, 3}, // 472: a A ə Ə
    {{u'k', u'K', u'\u0138', Dead(17)}, 1}, // 473: k K ĸ dead_greek
    {{u'l', u'L', Dead(18), Dead(19)}, 1}, // 474: l L dead_stroke dead_currency
    {{u'\u00a7', u'\u00bd', Dead(18), 0}, 0}, // 475: § ½ dead_stroke -
    {{u'\'', u'*', Dead(14), Dead(6)}, 0}, // 476: ' * dead_caron dead_breve
    {{u'z', u'Z', u'\u0292', u'\u01b7'}, 3}, // 477: z Z ʒ Ʒ
    {{u'x', u'X', u'\u00d7', u'\u00b7'}, 1}, // 478: x X × ·
    {{u'c', u'C', u'c', u'C'}, 3}, // 479: c C c C
    {{u'n', u'N', u'\u014b', u'\u014a'}, 3}, // 480: n N ŋ Ŋ
    {{u'm', u'M', u'\u00b5', u'\u2014'}, 1}, // 481: m M µ —
    {{u',', u';', u'\u2019', u'\u2018'}, 0}, // 482: , ; ’ ‘
    {{u'.', u':', Dead(8), Dead(13)}, 0}, // 483: . : dead_belowdot dead_abovedot
    {{u'-', u'_', u'\u2013', Dead(20)}, 0}, // 484: - _ – dead_belowcomma
    {{u' ', u' ', u' ', u'\u202f'}, 0}, // 485: U+0020 U+0020 U+0020 U+202F
    {{u'5', u'%', u'\u00bd', u'\u2030'}, 0}, // 486: 5 % ½ ‰
    {{u'+', u'?', u'\u00b1', u'\u00bf'}, 0}, // 487: + ? ± ¿
    {{u'\\', Dead(11), Dead(9), u'\u00ac'}, 0}, // 488: U+005C dead_grave dead_acute ¬
    {{u'r', u'R', u'\u00ae', u'\u2122'}, 1}, // 489: r R ® ™
    {{u'p', u'P', u'\u03c0', u'\u03a0'}, 3}, // 490: p P π Π
    {{u'\u00f8', u'\u00d8', Dead(9), Dead(0)}, 1}, // 491: ø Ø dead_acute dead_doubleacute
    {{u'\u00e6', u'\u00c6', Dead(3), Dead(14)}, 1}, // 492: æ Æ dead_circumflex dead_caron
    {{u'|', u'\u00a7', u'\u00a6', u'\u00b6'}, 0}, // 493: | § ¦ ¶
    {{u'\'', u'*', Dead(0), u'\u00d7'}, 0}, // 494: ' * dead_doubleacute ×
    {{u'.', u':', u'\u2026', u'\u00b7'}, 0}, // 495: . : … ·
    {{u'*', u'\u22c5', u'\u00d7', 0}, 0}, // 496: * ⋅ × -
    {{u' ', u' ', u'\u00a0', u'\u202f'}, 0}, // 497: U+0020 U+0020 U+00A0 U+202F
    {{u'-', u'\u2212', u'\u2212', 0}, 0}, // 498: - − − -
    {{u'+', u'+', u'+', 0}, 0}, // 499: + + + -
    {{u'/', u'\u2215', u'\u00f7', 0}, 0}, // 500: / ∕ ÷ -
    {{u'<', u'>', u'\u00bd', u'\u00be'}, 0}, // 501: < > ½ ¾
    {{u'5', u'%', u'\u00bd', u'\u00a2'}, 0}, // 502: 5 % ½ ¢
    {{Dead(9), Dead(11), u'|', u'\u00a6'}, 0}, // 503: dead_acute dead_grave | ¦
    {{u'\u00e6', u'\u00c6', Dead(9), Dead(0)}, 1}, // 504: æ Æ dead_acute dead_doubleacute
    {{u'\u00f8', u'\u00d8', Dead(3), Dead(14)}, 1}, // 505: ø Ø dead_circumflex dead_caron
    {{u'\u00bd', u'\u00a7', u'\u00be', u'\u00b6'}, 0}, // 506: ½ § ¾ ¶
    {{u'<', u'>', u'\\', u'\u00ac'}, 0}, // 507: < > U+005C ¬
    {{u'\u00f6', u'\u00d6', u'\\', u'\u00bf'}, 1}, // 508: ö Ö U+005C ¿
    {{u'p', u'P', u'|', u'\u03c0'}, 1}, // 509: p P | π (Caps Lock: Π)
    {{u'\u00f0', u'\u00d0', Dead(10), Dead(7)}, 1}, // 510: ð Ð dead_diaeresis dead_abovering
    {{u'\'', u'?', u'~', Dead(1)}, 0}, // 511: ' ? ~ dead_macron
    {{u'd', u'D', u'\u201e', u'\u201c'}, 1}, // 512: d D „ “
    {{u'\u00e6', u'\u00c6', u'^', Dead(0)}, 1}, // 513: æ Æ ^ dead_doubleacute
    {{Dead(9), Dead(9), Dead(3), Dead(14)}, 0}, // 514: dead_acute dead_acute dead_circumflex dead_caron
    {{Dead(7), Dead(10), u'\u00ac', u'\u00ad'}, 0}, // 515: dead_abovering dead_diaeresis ¬ ­
    {{u'+', u'*', u'`', Dead(6)}, 0}, // 516: + * ` dead_breve
    {{u'\u00fe', u'\u00de', Dead(8), Dead(13)}, 1}, // 517: þ Þ dead_belowdot dead_abovedot
    {{u'1', u'!', u'\u2260', u'\u00a1'}, 0}, // 518: 1 ! ≠ ¡
    {{u'2', u'@', u'\u00b2', u'\u00bf'}, 0}, // 519: 2 @ ² ¿
    {{u'4', u'$', u'\u00a2', u'\u00bc'}, 0}, // 520: 4 $ ¢ ¼
    {{u'5', u'%', u'\u20ac', u'\u2030'}, 0}, // 521: 5 % € ‰
    {{u'6', u'^', u'\u00bd', u'\u2227'}, 0}, // 522: 6 ^ ½ ∧
    {{u'7', u'&', u'\u00a7', u'\u2248'}, 0}, // 523: 7 & § ≈
    {{u'8', u'*', u'\u00b7', u'\u00be'}, 0}, // 524: 8 * · ¾
    {{u'9', u'(', u'\u00ab', u'\u00b1'}, 0}, // 525: 9 ( « ±
    {{u'0', u')', u'\u00bb', u'\u00b0'}, 0}, // 526: 0 ) » °
    {{u'q', u'Q', u'\u03c0', u'\u03a9'}, 3}, // 527: q Q π Ω
    {{u'w', u'W', u'\u0153', u'\u0152'}, 3}, // 528: w W œ Œ
    {{u'e', u'E', u'\u0119', u'\u0118'}, 3}, // 529: e E ę Ę
    {{u'r', u'R', u'\u00a9', u'\u00ae'}, 1}, // 530: r R © ®
    {{u't', u'T', u'\u00df', u'\u2122'}, 1}, // 531: t T ß ™
    {{u'i', u'I', u'\u2192', u'\u2194'}, 1}, // 532: i I → ↔
    {{u'a', u'A', u'\u0105', u'\u0104'}, 3}, // 533: a A ą Ą
    {{u's', u'S', u'\u015b', u'\u015a'}, 3}, // 534: s S ś Ś
    {{u'f', u'F', u'\u00e6', u'\u00c6'}, 3}, // 535: f F æ Æ
    {{u'h', u'H', u'\u2019', u'\u2022'}, 1}, // 536: h H ’ •
    {{u'j', u'J', u'\u0259', u'\u018f'}, 3}, // 537: j J ə Ə
    {{u'k', u'K', u'\u2026', Dead(18)}, 1}, // 538: k K … dead_stroke
    {{u'\'', u'"', Dead(3), Dead(14)}, 0}, // 539: ' " dead_circumflex dead_caron
    {{u'`', u'~', u'\u00ac', u'\u2228'}, 0}, // 540: ` ~ ¬ ∨
    {{u'\\', u'|', Dead(11), Dead(6)}, 0}, // 541: U+005C | dead_grave dead_breve
    {{u'z', u'Z', u'\u017c', u'\u017b'}, 3}, // 542: z Z ż Ż
    {{u'x', u'X', u'\u017a', u'\u0179'}, 3}, // 543: x X ź Ź
    {{u'c', u'C', u'\u0107', u'\u0106'}, 3}, // 544: c C ć Ć
    {{u'v', u'V', u'\u201e', u'\u2018'}, 1}, // 545: v V „ ‘
    {{u'b', u'B', u'\u201d', u'\u201c'}, 1}, // 546: b B ” “
    {{u'n', u'N', u'\u0144', u'\u0143'}, 3}, // 547: n N ń Ń
    {{u'm', u'M', u'\u00b5', u'\u221e'}, 1}, // 548: m M µ ∞
    {{u',', u'<', u'\u2264', u'\u00d7'}, 0}, // 549: , < ≤ ×
    {{u'.', u'>', u'\u2265', u'\u00f7'}, 0}, // 550: . > ≥ ÷
    {{u'+', u'1', u'!', Dead(12)}, 0}, // 551: + 1 ! dead_tilde
    {{u'\u011b', u'2', u'@', Dead(14)}, 0}, // 552: ě 2 @ dead_caron (Caps Lock: Ě)
    {{u'\u0161', u'3', u'#', Dead(3)}, 0}, // 553: š 3 # dead_circumflex (Caps Lock: Š)
    {{u'\u010d', u'4', u'$', Dead(6)}, 0}, // 554: č 4 $ dead_breve (Caps Lock: Č)
    {{u'\u0159', u'5', u'%', Dead(7)}, 0}, // 555: ř 5 % dead_abovering (Caps Lock: Ř)
    {{u'\u017e', u'6', u'^', Dead(5)}, 0}, // 556: ž 6 ^ dead_ogonek (Caps Lock: Ž)
    {{u'\u00fd', u'7', u'&', Dead(11)}, 0}, // 557: ý 7 & dead_grave (Caps Lock: Ý)
    {{u'\u00e1', u'8', u'*', Dead(13)}, 0}, // 558: á 8 * dead_abovedot (Caps Lock: Á)
    {{u'\u00ed', u'9', u'{', Dead(9)}, 0}, // 559: í 9 { dead_acute (Caps Lock: Í)
    {{u'\u00e9', u'0', u'}', Dead(0)}, 0}, // 560: é 0 } dead_doubleacute (Caps Lock: É)
    {{u'=', u'%', u'\\', Dead(10)}, 0}, // 561: = % U+005C dead_diaeresis
    {{Dead(9), Dead(14), Dead(1), Dead(2)}, 0}, // 562: dead_acute dead_caron dead_macron dead_cedilla
    {{u'q', u'Q', u'\\', u'\u03a9'}, 1}, // 563: q Q U+005C Ω
    {{u'w', u'W', u'|', u'\u00a7'}, 1}, // 564: w W | §
    {{u'\u00fa', u'/', u'[', u'\u00f7'}, 0}, // 565: ú / [ ÷ (Caps Lock: Ú)
    {{u')', u'(', u']', u'\u00d7'}, 0}, // 566: ) ( ] ×
    {{u'a', u'A', u'~', u'\u00c6'}, 1}, // 567: a A ~ Æ
    {{u's', u'S', u'\u0111', u'\u1e9e'}, 3}, // 568: s S đ ẞ
    {{u'd', u'D', u'\u0110', u'\u00d0'}, 1}, // 569: d D Đ Ð
    {{u'f', u'F', u'[', u'\u00aa'}, 1}, // 570: f F [ ª
    {{u'g', u'G', u']', u'\u014a'}, 1}, // 571: g G ] Ŋ
    {{u'h', u'H', u'`', u'\u0126'}, 1}, // 572: h H ` Ħ
    {{u'j', u'J', u'\'', Dead(4)}, 1}, // 573: j J ' dead_horn
    {{u'k', u'K', u'\u0142', u'&'}, 1}, // 574: k K ł & (Caps Lock: Ł)
    {{u'l', u'L', u'\u0141', u'\u0141'}, 1}, // 575: l L Ł Ł
    {{u'\u016f', u'"', u'$', Dead(0)}, 0}, // 576: ů " $ dead_doubleacute (Caps Lock: Ů)
    {{u'\u00a7', u'!', u'\'', u'\u00df'}, 0}, // 577: § ! ' ß
    {{u';', Dead(7), u'`', u'~'}, 0}, // 578: ; dead_abovering ` ~
    {{Dead(10), u'\'', u'\\', u'|'}, 0}, // 579: dead_diaeresis ' U+005C |
    {{u'y', u'Y', u'\u00b0', u'<'}, 1}, // 580: y Y ° <
    {{u'x', u'X', u'#', u'>'}, 1}, // 581: x X # >
    {{u'c', u'C', u'&', u'\u00a9'}, 1}, // 582: c C & ©
    {{u'v', u'V', u'@', u'\u201a'}, 1}, // 583: v V @ ‚
    {{u'b', u'B', u'{', u'\u2018'}, 1}, // 584: b B { ‘
    {{u'n', u'N', u'}', u'\u2019'}, 1}, // 585: n N } ’
    {{u'm', u'M', u'^', u'\u00ba'}, 1}, // 586: m M ^ º
    {{u',', u'?', u'<', u'\u00d7'}, 0}, // 587: , ? < ×
    {{u'.', u':', u'>', u'\u00f7'}, 0}, // 588: . : > ÷
    {{u'-', u'_', u'*', Dead(13)}, 0}, // 589: - _ * dead_abovedot
    {{u' ', u' ', u' ', u' '}, 0}, // 590: U+0020 U+0020 U+0020 U+0020
    {{u'\\', u'|', u'/', u'\u00a6'}, 0}, // 591: U+005C | / ¦
    {{u'\u013e', u'2', u'@', Dead(14)}, 0}, // 592: ľ 2 @ dead_caron (Caps Lock: Ľ)
    {{u'\u0165', u'5', u'%', Dead(7)}, 0}, // 593: ť 5 % dead_abovering (Caps Lock: Ť)
    {{u'\u00e4', u'(', u']', u'\u00d7'}, 0}, // 594: ä ( ] × (Caps Lock: Ä)
    {{u'\u00f4', u'"', u'$', Dead(0)}, 0}, // 595: ô " $ dead_doubleacute (Caps Lock: Ô)
    {{u'\u0148', u')', u'\\', u'|'}, 0}, // 596: ň ) U+005C | (Caps Lock: Ň)
    {{u'1', u'\'', u'~', Dead(12)}, 0}, // 597: 1 ' ~ dead_tilde
    {{u'2', u'"', Dead(14), u'\u02c7'}, 0}, // 598: 2 " dead_caron ˇ
    {{u'3', u'+', u'^', Dead(3)}, 0}, // 599: 3 + ^ dead_circumflex
    {{u'4', u'!', Dead(6), u'\u02d8'}, 0}, // 600: 4 ! dead_breve ˘
    {{u'5', u'%', Dead(7), u'\u00b0'}, 0}, // 601: 5 % dead_abovering °
    {{u'6', u'/', Dead(5), u'\u02db'}, 0}, // 602: 6 / dead_ogonek ˛
    {{u'7', u'=', u'`', Dead(11)}, 0}, // 603: 7 = ` dead_grave
    {{u'8', u'(', Dead(13), u'\u02d9'}, 0}, // 604: 8 ( dead_abovedot ˙
    {{u'9', u')', Dead(9), u'\u00b4'}, 0}, // 605: 9 ) dead_acute ´
    {{u'\u00f6', u'\u00d6', Dead(0), u'\u02dd'}, 1}, // 606: ö Ö dead_doubleacute ˝
    {{u'\u00fc', u'\u00dc', Dead(10), u'\u00a8'}, 1}, // 607: ü Ü dead_diaeresis ¨
    {{u'\u00f3', u'\u00d3', Dead(2), u'\u00b8'}, 1}, // 608: ó Ó dead_cedilla ¸
    {{u'e', u'E', u'\u00c4', u'E'}, 1}, // 609: e E Ä E
    {{u'z', u'Z', u'\u2013', u'\u00a5'}, 1}, // 610: z Z – ¥
    {{u'u', u'U', u'\u20ac', u'\u2191'}, 1}, // 611: u U € ↑
    {{u'i', u'I', u'\u00cd', u'\u00ed'}, 1}, // 612: i I Í í (Caps Lock: Í)
    {{u'o', u'O', u'\u201e', u'\u00d8'}, 1}, // 613: o O „ Ø
    {{u'p', u'P', u'\u201d', u'\u00de'}, 1}, // 614: p P ” Þ
    {{u'\u0151', u'\u0150', u'\u00f7', Dead(7)}, 1}, // 615: ő Ő ÷ dead_abovering
    {{u'\u00fa', u'\u00da', u'\u00d7', Dead(1)}, 1}, // 616: ú Ú × dead_macron
    {{u'a', u'A', u'\u00e4', u'\u00c4'}, 3}, // 617: a A ä Ä
    {{u'j', u'J', u'\u00ed', u'\u00cd'}, 3}, // 618: j J í Í
    {{u'\u00e9', u'\u00c9', u'$', u'\u00a2'}, 1}, // 619: é É $ ¢
    {{u'\u00e1', u'\u00c1', u'\u00df', u'\u1e9e'}, 3}, // 620: á Á ß ẞ
    {{u'0', u'\u00a7', u'\u00ac', u'\u00ac'}, 0}, // 621: 0 § ¬ ¬
    {{u'\u0171', u'\u0170', u'\u00a4', Dead(6)}, 1}, // 622: ű Ű ¤ dead_breve
    {{u'y', u'Y', u'>', u'<'}, 1}, // 623: y Y > <
    {{u'm', u'M', u'<', u'\u00ba'}, 1}, // 624: m M < º
    {{u',', u'?', u';', u'\u00d7'}, 0}, // 625: , ? ; ×
    {{u'\u00ed', u'\u00cd', u'<', u'>'}, 1}, // 626: í Í < >
    {{u'1', u'!', u'>', u'\u00a1'}, 0}, // 627: 1 ! > ¡
    {{u'2', u'\'', u'\u00a3', u'\u00b2'}, 0}, // 628: 2 ' £ ²
    {{u'3', u'^', u'#', u'\u00b3'}, 0}, // 629: 3 ^ # ³
    {{u'4', u'+', u'$', u'\u00bc'}, 0}, // 630: 4 + $ ¼
    {{u'6', u'&', u'\u00be', 0}, 0}, // 631: 6 & ¾ -
    {{u'8', u'(', u'[', 0}, 0}, // 632: 8 ( [ -
    {{u'*', u'?', u'\\', u'\u00bf'}, 0}, // 633: * ? U+005C ¿
    {{u'-', u'_', u'|', 0}, 0}, // 634: - _ | -
    {{u't', u'T', u'\u20ba', 0}, 1}, // 635: t T ₺ -
    {{u'u', u'U', u'\u00fb', u'\u00db'}, 3}, // 636: u U û Û
    {{u'\u0131', u'I', u'\u00ee', u'\u00ce'}, 3}, // 637: ı I î Î
    {{u'o', u'O', u'\u00f4', u'\u00d4'}, 3}, // 638: o O ô Ô
    {{u'\u011f', u'\u011e', Dead(10), Dead(7)}, 1}, // 639: ğ Ğ dead_diaeresis dead_abovering
    {{u'\u00fc', u'\u00dc', u'~', Dead(1)}, 1}, // 640: ü Ü ~ dead_macron
    {{u'a', u'A', u'\u00e2', u'\u00c2'}, 3}, // 641: a A â Â
    {{u's', u'S', u'\u00df', 0}, 1}, // 642: s S ß -
    {{u'f', u'F', u'\u00aa', 0}, 1}, // 643: f F ª -
    {{u'\u015f', u'\u015e', u'\u00b4', Dead(9)}, 1}, // 644: ş Ş ´ dead_acute
    {{u'i', u'\u0130', u'\'', Dead(14)}, 1}, // 645: i İ ' dead_caron
    {{u'"', u'\u00e9', u'<', u'\u00b0'}, 0}, // 646: " é < ° (Caps Lock: É)
    {{u',', u';', u'`', Dead(11)}, 0}, // 647: , ; ` dead_grave
    {{u'\u00f6', u'\u00d6', u'\u00d7', 0}, 1}, // 648: ö Ö × -
    {{u'\u00e7', u'\u00c7', u'\u00b7', u'\u00f7'}, 1}, // 649: ç Ç · ÷
    {{u'.', u':', Dead(13), Dead(13)}, 0}, // 650: . : dead_abovedot dead_abovedot
    {{u'1', u'!', u'\u00b1', 0}, 0}, // 651: 1 ! ± -
    {{u'2', u'"', u'@', 0}, 0}, // 652: 2 " @ -
    {{u'3', u'/', u'\u00a3', 0}, 0}, // 653: 3 / £ -
    {{u'4', u'$', u'\u00a2', 0}, 0}, // 654: 4 $ ¢ -
    {{u'5', u'%', u'\u00a4', 0}, 0}, // 655: 5 % ¤ -
    {{u'6', u'?', u'\u00ac', 0}, 0}, // 656: 6 ? ¬ -
    {{u'7', u'&', u'\u00a6', 0}, 0}, // 657: 7 & ¦ -
    {{u'8', u'*', u'\u00b2', 0}, 0}, // 658: 8 * ² -
    {{u'9', u'(', u'\u00b3', 0}, 0}, // 659: 9 ( ³ -
    {{u'0', u')', u'\u00bc', 0}, 0}, // 660: 0 ) ¼ -
    {{u'-', u'_', u'\u00bd', 0}, 0}, // 661: - _ ½ -
    {{u'=', u'+', u'\u00be', 0}, 0}, // 662: = + ¾ -
    {{u'o', u'O', u'\u00a7', 0}, 1}, // 663: o O § -
    {{u'p', u'P', u'\u00b6', 0}, 1}, // 664: p P ¶ -
    {{Dead(3), Dead(3), u'[', 0}, 0}, // 665: dead_circumflex dead_circumflex [ -
    {{Dead(2), Dead(10), u']', 0}, 0}, // 666: dead_cedilla dead_diaeresis ] -
    {{u';', u':', u'~', 0}, 0}, // 667: ; : ~ -
    {{Dead(11), Dead(11), u'{', 0}, 0}, // 668: dead_grave dead_grave { -
    {{u'#', u'|', u'\\', 0}, 0}, // 669: # | U+005C -
    {{u'<', u'>', u'}', 0}, 0}, // 670: < > } -
    {{u'm', u'M', u'\u00b5', 0}, 1}, // 671: m M µ -
    {{u',', u'\'', u'\u00af', 0}, 0}, // 672: , ' ¯ -
    {{u'.', u'.', u'\u00ad', 0}, 0}, // 673: . . ­ -
    {{u'\u00e9', u'\u00c9', Dead(9), 0}, 1}, // 674: é É dead_acute -
    {{u' ', u' ', u'\u00a0', 0}, 0}, // 675: U+0020 U+0020 U+00A0 -
    {{u'\u00ab', u'\u00bb', u'\u00b0', u'\u00a6'}, 0}, // 676: « » ° ¦
    {{u'1', u'!', u'\u00a1', u'@'}, 0}, // 677: 1 ! ¡ @
    {{u'5', u'%', u'[', u'\u215c'}, 0}, // 678: 5 % [ ⅜
    {{u'6', u'&', u']', u'\u215d'}, 0}, // 679: 6 & ] ⅝
    {{u'7', u'/', u'|', u'\\'}, 0}, // 680: 7 / | U+005C
    {{u'8', u'(', u'{', u'~'}, 0}, // 681: 8 ( { ~
    {{u'9', u')', u'}', u'\u00b1'}, 0}, // 682: 9 ) } ±
    {{u'q', u'Q', u'\u00ab', u'\u00bb'}, 1}, // 683: q Q « »
    {{u'u', u'U', u'\u00a8', u'\u00c1'}, 1}, // 684: u U ¨ Á
    {{u'i', u'I', u'/', u'\u00db'}, 1}, // 685: i I / Û
    {{u'\u00fc', u'\u00dc', u'\u00b7', u'\u00b0'}, 1}, // 686: ü Ü · °
    {{u'a', u'A', u'\u00e5', u'\u00c5'}, 3}, // 687: a A å Å
    {{u'g', u'G', u'\u00a9', u'\u014a'}, 1}, // 688: g G © Ŋ
    {{u'h', u'H', u'\u00aa', u'\u0126'}, 1}, // 689: h H ª Ħ
    {{u'l', u'L', u'@', u'\u0141'}, 1}, // 690: l L @ Ł
    {{u'\u00f6', u'\u00d6', Dead(9), Dead(8)}, 1}, // 691: ö Ö dead_acute dead_belowdot
    {{u'n', u'N', u'~', u'\u2019'}, 1}, // 692: n N ~ ’
    {{u'&', u'1', 0, Dead(9)}, 0}, // 693: & 1 - dead_acute
    {{u'\u00e9', u'2', u'\u00eb', u'\u00c9'}, 0}, // 694: é 2 ë É (Caps Lock: É) (Caps Lock: Ë)
    {{u'"', u'3', 0, 0}, 0}, // 695: " 3 - -
    {{u'\'', u'4', 0, 0}, 0}, // 696: ' 4 - -
    {{u'(', u'5', u'{', u'['}, 0}, // 697: ( 5 { [
    {{u'\u00a7', u'6', u'\u00b6', u'\u00e5'}, 0}, // 698: § 6 ¶ å (Caps Lock: Å)
    {{u'\u00e8', u'7', u'\u00ab', u'\u00bb'}, 0}, // 699: è 7 « » (Caps Lock: È)
    {{u'!', u'8', u'\u00a1', u'\u00db'}, 0}, // 700: ! 8 ¡ Û
    {{u'\u00e7', u'9', u'\u00c7', u'\u00c1'}, 0}, // 701: ç 9 Ç Á (Caps Lock: Ç)
    {{u'\u00e0', u'0', u'\u00f8', 0}, 0}, // 702: à 0 ø - (Caps Lock: À) (Caps Lock: Ø)
    {{u')', u'\u00b0', u'}', u']'}, 0}, // 703: ) ° } ]
    {{u'-', u'_', u'\u2014', u'\u2013'}, 0}, // 704: - _ — –
    {{u'z', u'Z', u'\u00c2', u'\u00c5'}, 1}, // 705: z Z Â Å
    {{u'e', u'E', u'\u00ea', u'\u00ca'}, 3}, // 706: e E ê Ê
    {{u'r', u'R', u'\u00ae', u'\u00a4'}, 1}, // 707: r R ® ¤
    {{u'y', u'Y', u'\u00da', u'\u0178'}, 1}, // 708: y Y Ú Ÿ
    {{u'u', u'U', 0, u'\u00aa'}, 1}, // 709: u U - ª
    {{u'i', u'I', u'\u00ee', u'\u00ef'}, 1}, // 710: i I î ï (Caps Lock: Î) (Caps Lock: Ï)
    {{Dead(3), Dead(10), u'\u00f4', u'\u00d4'}, 0}, // 711: dead_circumflex dead_diaeresis ô Ô (Caps Lock: Ô)
    {{u'$', u'*', u'\u20ac', u'\u00a5'}, 0}, // 712: $ * € ¥
    {{u'q', u'Q', u'\u00e2', u'\u00c0'}, 3}, // 713: q Q â À
    {{u's', u'S', u'\u00d2', 0}, 1}, // 714: s S Ò -
    {{u'f', u'F', 0, u'\u00b7'}, 1}, // 715: f F - ·
    {{u'h', u'H', u'\u00cc', u'\u00ce'}, 1}, // 716: h H Ì Î
    {{u'j', u'J', u'\u00cf', u'\u00cd'}, 1}, // 717: j J Ï Í
    {{u'k', u'K', u'\u00c8', u'\u00cb'}, 1}, // 718: k K È Ë
    {{u'l', u'L', u'\u00ac', u'|'}, 1}, // 719: l L ¬ |
    {{u'm', u'M', u'\u00b5', u'\u00d3'}, 3}, // 720: m M µ Ó
    {{u'\u00f9', u'%', u'\u00d9', u'\u00fb'}, 0}, // 721: ù % Ù û (Caps Lock: Ù) (Caps Lock: Û)
    {{u'@', u'#', u'\u00b7', u'\u0178'}, 0}, // 722: @ # · Ÿ
    {{Dead(11), u'\u00a3', u'@', u'#'}, 0}, // 723: dead_grave £ @ #
    {{u'v', u'V', u'\u2666', u'\u23b7'}, 1}, // 724: v V ♦ ⎷
    {{u'b', u'B', u'\u00df', u'\u1e9e'}, 3}, // 725: b B ß ẞ
    {{u'n', u'N', Dead(12), u'~'}, 1}, // 726: n N dead_tilde ~
    {{u',', u'?', 0, u'\u00bf'}, 0}, // 727: , ? - ¿
    {{u';', u'.', 0, u'\u00b7'}, 0}, // 728: ; . - ·
    {{u':', u'/', u'\u00f7', u'\\'}, 0}, // 729: : / ÷ U+005C
    {{u'=', u'+', 0, u'\u00b1'}, 0}, // 730: = + - ±
    {{u'.', u',', 0, 0}, 0}, // 731: . , - -
    {{u'2', u'@', u'\u20ac', u'\u215b'}, 0}, // 732: 2 @ € ⅛
    {{u'3', u'\u00a3', u'#', u'\u00a3'}, 0}, // 733: 3 £ # £
    {{u'\u00a7', u'\u00b1', u'\u00ac', u'\u00ac'}, 0}, // 734: § ± ¬ ¬
    {{u'`', u'~', u'|', u'\u00a6'}, 0}, // 735: ` ~ | ¦
};

// What Caps Lock changes besides swapping a pair of levels, by row.
constexpr CapsLockRow kCapsLocked[] = {
    {111, 2, u'\u00c7'},
    {132, 2, u'S'},
    {145, 2, u'\u0110'},
    {184, 2, u'\u0191'},
    {191, 2, u'\u00c6'},
    {215, 0, u'\u1e9e'},
    {217, 2, u'S'},
    {231, 2, u'\u0110'},
    {259, 1, u'\u00c7'},
    {268, 0, u'\u00dc'},
    {268, 1, u'\u00c8'},
    {270, 0, u'\u00d6'},
    {270, 1, u'\u00c9'},
    {271, 0, u'\u00c4'},
    {271, 1, u'\u00c0'},
    {279, 0, u'\u00c8'},
    {279, 1, u'\u00dc'},
    {280, 0, u'\u00c9'},
    {280, 1, u'\u00d6'},
    {281, 0, u'\u00c0'},
    {281, 1, u'\u00c4'},
    {296, 0, u'\u00c9'},
    {301, 0, u'\u00c8'},
    {303, 0, u'\u00c7'},
    {304, 0, u'\u00c0'},
    {310, 0, u'\u00d9'},
    {320, 0, u'\u00c9'},
    {324, 0, u'\u00c8'},
    {326, 0, u'\u00c7'},
    {327, 0, u'\u00c0'},
    {331, 2, u'S'},
    {336, 0, u'\u00d9'},
    {395, 0, u'\u00cc'},
    {396, 0, u'\u00c8'},
    {396, 1, u'\u00c9'},
    {398, 0, u'\u00d2'},
    {398, 1, u'\u00c7'},
    {399, 0, u'\u00c0'},
    {400, 0, u'\u00d9'},
    {428, 2, u'\u039c'},
    {509, 3, u'\u03a0'},
    {552, 0, u'\u011a'},
    {553, 0, u'\u0160'},
    {554, 0, u'\u010c'},
    {555, 0, u'\u0158'},
    {556, 0, u'\u017d'},
    {557, 0, u'\u00dd'},
    {558, 0, u'\u00c1'},
    {559, 0, u'\u00cd'},
    {560, 0, u'\u00c9'},
    {565, 0, u'\u00da'},
    {574, 2, u'\u0141'},
    {576, 0, u'\u016e'},
    {592, 0, u'\u013d'},
    {593, 0, u'\u0164'},
    {594, 0, u'\u00c4'},
    {595, 0, u'\u00d4'},
    {596, 0, u'\u0147'},
    {612, 3, u'\u00cd'},
    {646, 1, u'\u00c9'},
    {694, 0, u'\u00c9'},
    {694, 2, u'\u00cb'},
    {698, 3, u'\u00c5'},
    {699, 0, u'\u00c8'},
    {701, 0, u'\u00c7'},
    {702, 0, u'\u00c0'},
    {702, 2, u'\u00d8'},
    {710, 2, u'\u00ce'},
    {710, 3, u'\u00cf'},
    {711, 2, u'\u00d4'},
    {721, 0, u'\u00d9'},
    {721, 3, u'\u00db'},
};

constexpr std::uint16_t kLayoutRows[][67] = {
    { // us
        0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
        16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
        32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
        48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
        64, 65, 66,
    },
    { // us(intl)
        67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82,
        83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98,
        99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        118, 65, 66,
    },
    { // gb
        119, 120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134,
        135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 93, 145, 146, 147, 148, 149,
        150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        165, 65, 66,
    },
    { // ie
        67, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 81, 179,
        83, 180, 85, 86, 87, 181, 182, 183, 91, 144, 93, 184, 185, 186, 187, 188,
        189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 114,
        204, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        205, 65, 66,
    },
    { // de
        206, 120, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 131, 217, 218, 219,
        220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235,
        236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246, 161, 247, 248, 249, 250,
        48, 49, 50, 51, 251, 53, 54, 55, 252, 57, 58, 59, 60, 253, 254, 63,
        255, 65, 66,
    },
    { // ch
        256, 257, 258, 259, 123, 260, 261, 262, 213, 214, 263, 264, 131, 132, 265, 134,
        135, 266, 137, 138, 267, 140, 268, 269, 143, 144, 93, 145, 146, 147, 148, 149,
        150, 270, 271, 272, 273, 274, 156, 157, 158, 159, 160, 161, 275, 276, 277, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        278, 65, 66,
    },
    { // ch(fr)
        256, 257, 258, 259, 123, 260, 261, 262, 213, 214, 263, 264, 131, 132, 265, 134,
        135, 266, 137, 138, 267, 140, 279, 269, 143, 144, 93, 145, 146, 147, 148, 149,
        150, 280, 281, 272, 273, 274, 156, 157, 158, 159, 160, 161, 275, 276, 277, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        278, 65, 66,
    },
    { // at
        119, 120, 207, 282, 123, 260, 211, 212, 213, 214, 215, 283, 131, 132, 218, 134,
        135, 266, 137, 138, 139, 140, 284, 227, 143, 285, 93, 145, 146, 147, 286, 149,
        150, 287, 288, 289, 290, 291, 292, 157, 158, 159, 160, 161, 293, 294, 175, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 253, 117, 63,
        255, 65, 66,
    },
    { // fr
        295, 296, 297, 298, 299, 300, 301, 302, 303, 304, 305, 306, 143, 155, 307, 134,
        135, 136, 137, 138, 139, 140, 308, 309, 131, 144, 93, 145, 146, 147, 148, 149,
        150, 161, 310, 311, 312, 313, 156, 157, 158, 159, 160, 314, 315, 316, 317, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        318, 65, 66,
    },
    { // be
        319, 320, 297, 321, 322, 323, 324, 325, 326, 327, 328, 329, 330, 331, 307, 134,
        135, 136, 137, 138, 267, 140, 332, 333, 334, 144, 93, 145, 146, 147, 148, 149,
        150, 335, 336, 337, 338, 339, 156, 157, 158, 159, 160, 340, 315, 316, 341, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        342, 65, 66,
    },
    { // es
        343, 257, 344, 345, 123, 260, 211, 212, 213, 214, 346, 347, 131, 132, 307, 134,
        135, 136, 137, 138, 139, 140, 348, 349, 143, 144, 93, 145, 146, 147, 148, 149,
        150, 350, 351, 352, 353, 155, 156, 157, 158, 159, 160, 161, 275, 276, 277, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        318, 65, 66,
    },
    { // latam
        343, 257, 354, 345, 123, 260, 211, 212, 213, 214, 346, 355, 131, 132, 307, 134,
        135, 136, 137, 138, 139, 140, 356, 357, 143, 144, 93, 145, 146, 147, 148, 149,
        150, 358, 359, 360, 361, 155, 156, 157, 158, 159, 160, 161, 275, 276, 277, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        362, 65, 66,
    },
    { // pt
        119, 257, 363, 364, 123, 260, 211, 212, 213, 214, 346, 365, 131, 132, 307, 134,
        135, 136, 137, 138, 139, 140, 366, 367, 143, 144, 93, 145, 146, 147, 148, 149,
        150, 368, 369, 370, 371, 155, 156, 157, 158, 159, 160, 161, 275, 276, 277, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        342, 65, 66,
    },
    { // br
        119, 372, 373, 374, 375, 376, 125, 126, 127, 128, 129, 377, 378, 379, 380, 82,
        135, 136, 137, 138, 139, 140, 381, 382, 143, 144, 93, 145, 146, 147, 148, 149,
        150, 368, 383, 384, 385, 155, 156, 386, 158, 159, 160, 110, 162, 163, 387, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 253, 117, 388,
        389, 65, 66,
    },
    { // it
        119, 390, 391, 392, 123, 260, 211, 212, 213, 393, 394, 395, 131, 132, 307, 134,
        135, 136, 137, 138, 139, 140, 396, 397, 143, 144, 93, 145, 146, 147, 148, 149,
        150, 398, 399, 103, 400, 155, 156, 157, 401, 402, 109, 161, 403, 404, 405, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        406, 65, 66,
    },
    { // nl
        119, 120, 407, 408, 123, 409, 410, 411, 412, 413, 414, 415, 131, 132, 307, 134,
        83, 416, 417, 418, 419, 420, 421, 422, 91, 144, 93, 423, 146, 147, 148, 149,
        150, 424, 425, 426, 427, 155, 156, 157, 401, 402, 109, 428, 429, 430, 431, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        432, 65, 66,
    },
    { // se
        67, 433, 434, 435, 436, 437, 438, 439, 440, 214, 441, 442, 131, 132, 307, 82,
        83, 136, 137, 138, 267, 140, 443, 444, 445, 144, 93, 145, 146, 147, 148, 149,
        150, 446, 447, 448, 449, 155, 156, 386, 158, 159, 160, 161, 450, 451, 277, 114,
        452, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 253, 117, 63,
        318, 65, 66,
    },
    { // fi
        453, 454, 455, 456, 457, 458, 459, 460, 461, 214, 441, 283, 462, 463, 464, 465,
        83, 466, 467, 468, 267, 469, 470, 471, 472, 144, 93, 94, 95, 96, 97, 473,
        474, 446, 447, 475, 476, 477, 478, 479, 107, 108, 480, 481, 482, 483, 484, 114,
        485, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 253, 117, 63,
        318, 65, 66,
    },
    { // no
        67, 433, 434, 435, 486, 437, 438, 439, 440, 214, 487, 488, 131, 132, 307, 489,
        83, 136, 137, 138, 267, 490, 443, 444, 445, 144, 93, 145, 146, 147, 148, 149,
        150, 491, 492, 493, 494, 155, 156, 386, 158, 159, 160, 161, 450, 495, 175, 496,
        497, 49, 50, 51, 498, 53, 54, 55, 499, 57, 58, 59, 60, 253, 500, 63,
        501, 65, 66,
    },
    { // dk
        67, 433, 434, 435, 502, 437, 438, 439, 440, 214, 487, 503, 131, 132, 307, 82,
        83, 136, 137, 138, 267, 140, 443, 444, 445, 144, 93, 145, 146, 147, 148, 149,
        150, 504, 505, 506, 494, 155, 156, 386, 158, 159, 160, 161, 450, 451, 277, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 253, 117, 63,
        507, 65, 66,
    },
    { // is
        119, 120, 407, 282, 123, 260, 211, 212, 213, 214, 508, 329, 131, 132, 307, 134,
        135, 136, 137, 138, 139, 509, 510, 511, 143, 144, 512, 145, 146, 147, 148, 149,
        150, 513, 514, 515, 516, 155, 156, 157, 158, 159, 160, 161, 275, 276, 517, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        318, 65, 66,
    },
    { // pl
        518, 519, 407, 520, 521, 522, 523, 524, 525, 526, 175, 130, 527, 528, 529, 530,
        531, 136, 137, 532, 87, 140, 141, 142, 533, 534, 93, 535, 146, 536, 537, 538,
        150, 151, 539, 540, 541, 542, 543, 544, 545, 546, 547, 548, 549, 550, 164, 114,
        204, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 253, 117, 63,
        318, 65, 66,
    },
    { // cz
        551, 552, 553, 554, 555, 556, 557, 558, 559, 560, 561, 562, 563, 564, 265, 134,
        135, 266, 137, 138, 139, 140, 565, 566, 567, 568, 569, 570, 571, 572, 573, 574,
        575, 576, 577, 578, 579, 580, 581, 582, 583, 584, 585, 586, 587, 588, 589, 114,
        590, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        591, 65, 66,
    },
    { // sk
        551, 592, 553, 554, 593, 556, 557, 558, 559, 560, 561, 562, 563, 564, 265, 134,
        135, 266, 137, 138, 139, 140, 565, 594, 567, 568, 569, 570, 571, 572, 573, 574,
        575, 595, 577, 578, 596, 580, 581, 582, 583, 584, 585, 586, 587, 588, 589, 114,
        204, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        591, 65, 66,
    },
    { // hu
        597, 598, 599, 600, 601, 602, 603, 604, 605, 606, 607, 608, 563, 564, 609, 134,
        135, 610, 611, 612, 613, 614, 615, 616, 617, 568, 569, 570, 571, 147, 618, 574,
        575, 619, 620, 621, 622, 623, 581, 582, 583, 584, 585, 624, 625, 588, 589, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 253, 117, 63,
        626, 65, 66,
    },
    { // tr
        627, 628, 629, 630, 123, 631, 459, 632, 213, 214, 633, 634, 131, 13, 464, 134,
        635, 136, 636, 637, 638, 21, 639, 640, 641, 642, 26, 643, 28, 29, 148, 31,
        32, 644, 645, 646, 647, 155, 156, 157, 158, 159, 160, 161, 648, 649, 650, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 253, 117, 63,
        318, 65, 66,
    },
    { // ca
        651, 652, 653, 654, 655, 656, 657, 658, 659, 660, 661, 662, 12, 13, 14, 15,
        16, 17, 18, 19, 663, 664, 665, 666, 24, 25, 26, 27, 28, 29, 30, 31,
        32, 667, 668, 669, 670, 37, 38, 39, 40, 41, 42, 671, 672, 673, 674, 114,
        675, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        676, 65, 66,
    },
    { // de(mac)
        677, 120, 207, 282, 678, 679, 680, 681, 682, 214, 215, 283, 683, 132, 218, 82,
        135, 266, 684, 685, 139, 140, 686, 227, 687, 285, 93, 145, 688, 689, 286, 149,
        690, 691, 288, 289, 290, 291, 292, 157, 158, 159, 692, 161, 293, 294, 175, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 253, 117, 63,
        255, 65, 66,
    },
    { // fr(mac)
        693, 694, 695, 696, 697, 698, 699, 700, 701, 702, 703, 704, 143, 705, 706, 707,
        16, 708, 709, 710, 267, 21, 711, 712, 713, 714, 26, 715, 28, 716, 717, 718,
        719, 720, 721, 722, 723, 13, 38, 106, 724, 725, 726, 727, 728, 729, 730, 114,
        204, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 731, 117, 63,
        64, 65, 66,
    },
    { // gb(mac)
        119, 732, 733, 408, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134,
        135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 93, 145, 146, 147, 148, 149,
        150, 151, 539, 734, 541, 155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 114,
        48, 49, 50, 51, 115, 53, 54, 55, 116, 57, 58, 59, 60, 61, 117, 63,
        735, 65, 66,
    },
};

constexpr LayoutRow kLayouts[] = {
    {"us", "English (US)", true, false,
     "",
     "",
     kLayoutRows[0]},
    {"us(intl)", "English (US, intl., with dead keys)", false, true,
     "",
     "Windows' US-International types ç for ' then c, where this compose table gives ć.",
     kLayoutRows[1]},
    {"gb", "English (UK)", true, true,
     "",
     "",
     kLayoutRows[2]},
    {"ie", "Irish", false, true,
     "",
     "",
     kLayoutRows[3]},
    {"de", "German", true, true,
     "Windows' German layout has AltGr characters only on Q, E, M, 2, 3, 7, 8, 9, 0, ß, + and <.",
     "",
     kLayoutRows[4]},
    {"ch", "German (Switzerland)", false, true,
     "",
     "",
     kLayoutRows[5]},
    {"ch(fr)", "French (Switzerland)", false, true,
     "",
     "",
     kLayoutRows[6]},
    {"at", "German (Austria)", false, true,
     "",
     "",
     kLayoutRows[7]},
    {"fr", "French", true, true,
     "",
     "",
     kLayoutRows[8]},
    {"be", "Belgian", false, true,
     "",
     "",
     kLayoutRows[9]},
    {"es", "Spanish", true, true,
     "",
     "",
     kLayoutRows[10]},
    {"latam", "Spanish (Latin American)", false, true,
     "",
     "",
     kLayoutRows[11]},
    {"pt", "Portuguese", false, true,
     "",
     "",
     kLayoutRows[12]},
    {"br", "Portuguese (Brazil)", false, true,
     "",
     "",
     kLayoutRows[13]},
    {"it", "Italian", true, true,
     "",
     "",
     kLayoutRows[14]},
    {"nl", "Dutch", false, true,
     "",
     "",
     kLayoutRows[15]},
    {"se", "Swedish", false, true,
     "",
     "",
     kLayoutRows[16]},
    {"fi", "Finnish", false, true,
     "",
     "",
     kLayoutRows[17]},
    {"no", "Norwegian", false, true,
     "",
     "",
     kLayoutRows[18]},
    {"dk", "Danish", false, true,
     "",
     "",
     kLayoutRows[19]},
    {"is", "Icelandic", false, true,
     "",
     "",
     kLayoutRows[20]},
    {"pl", "Polish", false, true,
     "",
     "",
     kLayoutRows[21]},
    {"cz", "Czech", false, true,
     "",
     "",
     kLayoutRows[22]},
    {"sk", "Slovak", false, true,
     "",
     "",
     kLayoutRows[23]},
    {"hu", "Hungarian", false, true,
     "",
     "",
     kLayoutRows[24]},
    {"tr", "Turkish", false, true,
     "",
     "",
     kLayoutRows[25]},
    {"ca", "French (Canada)", false, true,
     "",
     "",
     kLayoutRows[26]},
    {"de(mac)", "German (Macintosh)", false, true,
     "",
     "",
     kLayoutRows[27]},
    {"fr(mac)", "French (Macintosh)", false, true,
     "",
     "",
     kLayoutRows[28]},
    {"gb(mac)", "English (UK, Macintosh)", false, true,
     "",
     "",
     kLayoutRows[29]},
};

} // namespace

const Tables& GeneratedTables() {
    static constexpr Tables tables{"xkeyboard-config 2.35.1",
                                   kPositions, kRows, kCapsLocked, kDeadKeys, kCompositions, kLayouts};
    return tables;
}

} // namespace keyloom::layouts::data
// clang-format on
