#pragma once
// The fourteen quick chat phrases every table offers, in the order of their buttons.

namespace QuickPhrases {

extern const char* const kQuickPhrases[14];

}  // namespace QuickPhrases
