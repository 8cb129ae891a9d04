#pragma once
// LADDER_SANITIZER_ALLOCATOR is defined in builds with AddressSanitizer or ThreadSanitizer, whose
// runtime brings its own allocator and must see every object's life.

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LADDER_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define LADDER_SANITIZER_ALLOCATOR 1
#endif
#endif
