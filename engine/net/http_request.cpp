/*
 * Answers questions about one request by reading the transfer it owns. A null transfer_ stands for
 * a request that was default-made, moved from or released, and every accessor handles it. Awaiting
 * watches the same outcome field that the client's Poll sets.
 */
#include "engine/net/http_request.h"

#include "engine/net/http_transfer.h"

namespace engine {

namespace {

// Static because error() returns a reference.
const std::string& NotSent() {
  static const std::string text = "not sent";
  return text;
}

const std::string& Empty() {
  static const std::string text;
  return text;
}

}  // namespace

// Defined here, where HttpTransfer is complete, because unique_ptr needs that to delete it.
HttpRequest::HttpRequest() = default;
HttpRequest::HttpRequest(std::unique_ptr<HttpTransfer> transfer) : transfer_(std::move(transfer)) {}
HttpRequest::~HttpRequest() = default;
HttpRequest::HttpRequest(HttpRequest&& other) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept = default;

bool HttpRequest::isDone() const {
  return outcome() != HttpOutcome::InProgress;
}

HttpOutcome HttpRequest::outcome() const {
  return transfer_ ? transfer_->outcome : HttpOutcome::ConnectionError;
}

long HttpRequest::status() const {
  return transfer_ ? transfer_->status : 0;
}

const std::string& HttpRequest::responseBody() const {
  return transfer_ ? transfer_->response : Empty();
}

const std::string& HttpRequest::error() const {
  return transfer_ ? transfer_->error : NotSent();
}

void HttpRequest::Release() {
  transfer_.reset();
}

bool HttpRequest::Completion::await_ready() const noexcept {
  // A null transfer counts as ready, so await_suspend can dereference its pointer without a check.
  return !transfer || transfer->outcome != HttpOutcome::InProgress;
}

void HttpRequest::Completion::await_suspend(Routine::Handle routine) const noexcept {
  // The transfer lives on the heap, so the wait survives the request handle being moved.
  const HttpTransfer* watched = transfer;
  WaitUntil{[watched] { return watched->outcome != HttpOutcome::InProgress; }}.await_suspend(
      routine);
}

}  // namespace engine
