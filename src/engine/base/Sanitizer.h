/// Whether this build runs under the address sanitizer, whose interfaces to the heap's check and the leak
/// checker then come with this header. Code that must act otherwise under it tests `ZORLO_ADDRESS_SANITIZER`.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define ZORLO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORLO_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef ZORLO_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif
