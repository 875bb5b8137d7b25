#pragma once

// WYRM_LEAK_CHECKED is defined in a sanitizer build, where the leak checker runs at exit and reads
// the program's list of leaks to pass over from __lsan_default_suppressions.
#if defined(__SANITIZE_ADDRESS__)
#define WYRM_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WYRM_LEAK_CHECKED 1
#endif
#endif
