// Links: zorlo_ui
//
// What players type in a chat line, through the rich text's scanner: see RichTextCheck.h.
#include "QuietLogs.h"
#include "RichTextCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Zorlo::QuietLogs(), true);
    (void)quiet;
    Zorlo::RichTextCheck::Check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
