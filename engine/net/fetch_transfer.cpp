#include "engine/net/fetch_transfer.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr unsigned short kDone = 4;  // the fetch's readyState once it has ended

// A fetch whose request was let go closes itself here; its answer goes nowhere.
bool CloseIfAbandoned(emscripten_fetch_t* fetch) {
  if (fetch->userData) return false;
  fetch->readyState = kDone;  // so closing does not report it as cut short
  emscripten_fetch_close(fetch);
  return true;
}

void Keep(emscripten_fetch_t* fetch, HttpOutcome answer, std::string why) {
  auto* transfer = static_cast<HttpTransfer*>(fetch->userData);
  transfer->status = fetch->status;
  if (fetch->data)
    transfer->response.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
  transfer->answer = answer;
  transfer->answerWhy = std::move(why);
  transfer->fetch = nullptr;
  fetch->readyState = kDone;
  emscripten_fetch_close(fetch);
}

void Answered(emscripten_fetch_t* fetch) {
  if (CloseIfAbandoned(fetch)) return;
  Keep(fetch, HttpOutcome::Success, {});
}

// The browser follows redirects itself, so an answer seen here is the final one. Status 0 is
// no response at all: refused, unknown host, TLS failure, or a cross-origin answer the page
// may not read.
void Failed(emscripten_fetch_t* fetch) {
  if (CloseIfAbandoned(fetch)) return;
  if (fetch->status == 0) {
    Keep(fetch, HttpOutcome::ConnectionError, "no response");
    return;
  }
  Keep(fetch, HttpOutcome::ProtocolError, "HTTP status " + std::to_string(fetch->status));
}

}  // namespace

HttpTransfer::~HttpTransfer() {
  if (outcome == HttpOutcome::InProgress) Finish(HttpOutcome::ConnectionError, "released");
}

bool HttpTransfer::Start() {
  started = true;
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  if (request.method.size() >= sizeof attributes.requestMethod) return false;
  std::strcpy(attributes.requestMethod, request.method.c_str());
  // REPLACE: straight to the network. Without it emscripten first looks for a stored copy in
  // IndexedDB and sends only afterwards, when the body below has been freed (a post went out
  // as whatever the heap held there by then).
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
  attributes.userData = this;
  attributes.onsuccess = &Answered;
  attributes.onerror = &Failed;
  // emscripten_fetch copies the names and values, and the request goes out, with its body
  // copied, before it returns.
  std::vector<const char*> headers;
  for (const HttpHeader& header : request.headers) {
    headers.push_back(header.name.c_str());
    headers.push_back(header.value.c_str());
  }
  headers.push_back(nullptr);
  attributes.requestHeaders = headers.data();
  if (request.method != "GET") {
    attributes.requestData = request.body.data();
    attributes.requestDataSize = request.body.size();
  }
  fetch = emscripten_fetch(&attributes, request.url.c_str());
  request = HttpRequestOptions();
  return fetch != nullptr;
}

void HttpTransfer::Finish(HttpOutcome result, std::string why) {
  if (fetch) {
    fetch->userData = nullptr;
    fetch = nullptr;
  }
  if (multi) std::erase(multi->inFlight, this);
  multi.reset();
  request = HttpRequestOptions();
  outcome = result;
  error = result == HttpOutcome::Success ? std::string() : std::move(why);
}

}  // namespace engine
