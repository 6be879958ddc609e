#pragma once

// Internal to engine/net: libcurl, opened when the first HTTP client starts rather than linked,
// so that a run that sends no request never loads it and the TLS and name libraries it pulls in.

#include <curl/curl.h>

#include <string>

namespace engine {

// The entry points the desktop's transfers use, named after libcurl's own.
struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
  CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
  void (*easy_cleanup)(CURL* easy);
  const char* (*easy_strerror)(CURLcode code);
  curl_slist* (*slist_append)(curl_slist* list, const char* line);
  void (*slist_free_all)(curl_slist* list);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_perform)(CURLM* multi, int* running);
  CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
  CURLMcode (*multi_wait)(CURLM* multi, curl_waitfd extra[], unsigned count, int timeoutMs,
                          int* ready);
  CURLMcode (*multi_cleanup)(CURLM* multi);
};

// libcurl, opened and started (curl_global_init) on the first call; none when it cannot be
// opened or lacks an entry point, with the reason in CurlLibraryError(). Main thread only.
const CurlLibrary* Curl();
const std::string& CurlLibraryError();

}  // namespace engine
