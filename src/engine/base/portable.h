#pragma once
// The few library parts this code uses that an older C++ library lacks (the web build's libc++ 13:
// coroutines only under std::experimental, no memory pools, no floating-point to_chars or
// from_chars). Where the library has them, these are the library's own.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <unordered_map>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
#endif

#if __has_include(<memory_resource>)
#include <memory_resource>
#endif

namespace engine::portable {

#if __has_include(<coroutine>)
template <class Promise = void>
using coroutine_handle = std::coroutine_handle<Promise>;
using suspend_always = std::suspend_always;
#else
template <class Promise = void>
using coroutine_handle = std::experimental::coroutine_handle<Promise>;
using suspend_always = std::experimental::suspend_always;
#endif

#if __has_include(<memory_resource>)
namespace detail {
struct pool_holder {
    std::pmr::unsynchronized_pool_resource pool;
};
}  // namespace detail
// An unordered_map whose nodes come from a pool of its own: steady use allocates nothing.
template <class Key, class Value>
class pooled_unordered_map : private detail::pool_holder, public std::pmr::unordered_map<Key, Value> {
public:
    pooled_unordered_map() : std::pmr::unordered_map<Key, Value>(&pool) {}
};
#else
template <class Key, class Value>
using pooled_unordered_map = std::unordered_map<Key, Value>;
#endif

// Whole numbers go to std::from_chars everywhere; these are for floating point.
#if defined(_LIBCPP_VERSION)
namespace detail {
// strtod on a bounded copy, held to from_chars' grammar: no leading space or '+', no hex.
template <class T>
std::from_chars_result float_from_chars(const char* first, const char* last, T& out) {
    const std::string text(first, last);
    if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '+' ||
        text.find_first_of("xX \t\n") != std::string::npos)
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    out = static_cast<T>(value);
    return {first + (end - text.c_str()), std::errc()};
}
}  // namespace detail
inline std::from_chars_result from_chars(const char* first, const char* last, float& out) {
    return detail::float_from_chars(first, last, out);
}
inline std::from_chars_result from_chars(const char* first, const char* last, double& out) {
    return detail::float_from_chars(first, last, out);
}
#endif
template <class T>
std::from_chars_result from_chars(const char* first, const char* last, T& out) {
    return std::from_chars(first, last, out);
}

// Fixed notation, as few decimals as read back as the same value.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace detail {
template <class T>
std::to_chars_result fixed_to_chars(char* first, char* last, T value, T (*read)(const char*, char**)) {
    char buf[400];
    int length = 0;
    for (int decimals = 0; decimals <= 40; ++decimals) {
        length = std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
        if (read(buf, nullptr) == value) break;
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buf, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}
}  // namespace detail
inline std::to_chars_result to_chars_fixed(char* first, char* last, float value) {
    return detail::fixed_to_chars<float>(first, last, value, std::strtof);
}
inline std::to_chars_result to_chars_fixed(char* first, char* last, double value) {
    return detail::fixed_to_chars<double>(first, last, value, std::strtod);
}
#else
template <class T>
std::to_chars_result to_chars_fixed(char* first, char* last, T value) {
    return std::to_chars(first, last, value, std::chars_format::fixed);
}
#endif

}  // namespace engine::portable
