#pragma once

// Internal to engine/net: the state of one transfer, shared by HttpClient and HttpRequest. Each
// backend keeps the same fields for the outcome (outcome, status, response, error) beside its
// own: libcurl on the desktop, the browser's fetch in the WebAssembly build.
#ifdef __EMSCRIPTEN__
#include "engine/net/fetch_transfer.h"
#else
#include "engine/net/curl_transfer.h"
#endif
