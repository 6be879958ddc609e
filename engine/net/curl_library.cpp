/*
 * Loads libcurl at run time and fills a table of its functions. The first call to either public
 * function triggers the load through one shared static, and later calls read the stored result.
 * That result is either a complete, started table or an error text.
 */
#include "engine/net/curl_library.h"

#include <dlfcn.h>

namespace engine {
namespace {

// When ok is false the table may be partly filled, so its entries must not be called.
struct Opened {
  CurlLibrary library{};
  bool ok = false;
  std::string error;
};

// Looks up `name` in `handle` into `entry`; false, with the reason in `error`, when missing.
template <class Entry>
bool Find(void* handle, const char* name, Entry& entry, std::string& error) {
  // The cast takes its type from the table field; nothing checks that signature against the loaded
  // library.
  entry = reinterpret_cast<Entry>(dlsym(handle, name));
  if (!entry) error = std::string("libcurl lacks ") + name;
  return entry != nullptr;
}

Opened Open() {
  Opened opened;
  // Kept open for the rest of the program, as a linked library would be.
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    opened.error = std::string("cannot open libcurl: ") + dlerror();
    return opened;
  }
  CurlLibrary& l = opened.library;
  std::string& e = opened.error;
  // Stops at the first missing name, which is the one the error reports: without curl_multi_wait,
  // curl_multi_cleanup is not looked up.
  opened.ok = Find(handle, "curl_global_init", l.global_init, e) &&
              Find(handle, "curl_easy_init", l.easy_init, e) &&
              Find(handle, "curl_easy_setopt", l.easy_setopt, e) &&
              Find(handle, "curl_easy_getinfo", l.easy_getinfo, e) &&
              Find(handle, "curl_easy_cleanup", l.easy_cleanup, e) &&
              Find(handle, "curl_easy_strerror", l.easy_strerror, e) &&
              Find(handle, "curl_slist_append", l.slist_append, e) &&
              Find(handle, "curl_slist_free_all", l.slist_free_all, e) &&
              Find(handle, "curl_multi_init", l.multi_init, e) &&
              Find(handle, "curl_multi_add_handle", l.multi_add_handle, e) &&
              Find(handle, "curl_multi_remove_handle", l.multi_remove_handle, e) &&
              Find(handle, "curl_multi_perform", l.multi_perform, e) &&
              Find(handle, "curl_multi_info_read", l.multi_info_read, e) &&
              Find(handle, "curl_multi_wait", l.multi_wait, e) &&
              Find(handle, "curl_multi_cleanup", l.multi_cleanup, e);
  // Tests ok first, as global_init may be null otherwise.
  if (opened.ok && l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    opened.ok = false;
    e = "libcurl could not start";
  }
  return opened;
}

const Opened& Library() {
  // Runs once, so a failure is remembered too and not retried.
  static const Opened opened = Open();
  return opened;
}

}  // namespace

const CurlLibrary* Curl() {
  return Library().ok ? &Library().library : nullptr;
}

const std::string& CurlLibraryError() {
  return Library().error;
}

}  // namespace engine
