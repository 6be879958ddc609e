/*
 * Drives the engine's HTTP client over real sockets on the loopback interface. A request is sent,
 * frames are stepped until it finishes, and its outcome, status and body are compared with what
 * the server sent or recorded. Servers that answer run on a thread of their own, while silent
 * listeners are worked from the test's thread, so the test decides when a connection is accepted
 * or dropped. Timeouts follow the engine's clock, which the tests move by stepping frames or
 * advancing it by hand.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "tests/engine/net/loopback_server.h"
#include "tests/engine/net/self_signed_certificate.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::HttpOutcome;
using engine::HttpRequest;
using engine::HttpRequestOptions;
using engine::test::LoopbackServer;
using engine::test::SilentListener;

class HttpClientTest : public testing_support::EngineTest {
 protected:
  engine::HttpClient& client() { return engine::HttpClient::Get(); }

  // A timeout of 0 means no limit: in the silent-server test such a request is still in progress
  // after the engine's clock has jumped an hour.
  HttpRequest Post(const std::string& url, std::string body = "{}", double timeout = 0.0) {
    HttpRequestOptions options;
    options.url = url;
    options.body = std::move(body);
    options.headers = {{"Content-Type", "application/json"}};
    options.timeoutSeconds = timeout;
    return client().Send(std::move(options));
  }

  // Steps frames until `done` holds, waiting between frames only for the sockets (so the
  // server thread can answer); at most `maxFrames` frames.
  template <class Done>
  bool StepUntil(Done done, int maxFrames = 600) {
    // The condition is asked before each frame, so one that already holds steps nothing. It may
    // also do work of its own; some tests accept connections inside it.
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (done()) return true;
      client().WaitForActivity(0.05);
      Step();
    }
    // Asked once more, because the last Step may have been the one that fulfilled it.
    return done();
  }
  bool StepUntilDone(const HttpRequest& request) {
    return StepUntil([&] { return request.isDone(); });
  }
};

TEST_F(HttpClientTest, PostSendsTheRawBodyWithTheGivenHeaderAndBuffersTheAnswer) {
  LoopbackServer server([](const httplib::Request&, httplib::Response& response) {
    response.status = 201;
    response.set_content("stored", "text/plain");
  });
  // Non-ASCII bytes and an embedded NUL: the body must go out by length, untouched.
  const std::string body("{\"name\":\"caf\xC3\xA9\"}\0tail", 22);

  HttpRequest request = Post(server.url() + "/stat/uv", body);
  ASSERT_TRUE(StepUntilDone(request));

  EXPECT_EQ(request.outcome(), HttpOutcome::Success);
  EXPECT_EQ(request.status(), 201);
  EXPECT_EQ(request.responseBody(), "stored");
  EXPECT_EQ(request.error(), "");
  EXPECT_EQ(client().inFlightCount(), 0u);

  const auto received = server.received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].path, "/stat/uv");
  // Strings compare by length, so the bytes after the embedded NUL count too.
  EXPECT_EQ(received[0].body, body);
  // Equal to a list of one, so a default content type sent beside the given one would fail.
  EXPECT_EQ(received[0].HeaderValues("Content-Type"), std::vector<std::string>{"application/json"});
  // With an Expect header a client may hold the body back until the server sends an interim
  // answer, which costs an extra round trip.
  EXPECT_TRUE(received[0].HeaderValues("Expect").empty());
}

TEST_F(HttpClientTest, AnswerStatusDecidesTheOutcomeAndTheBodyIsKeptEitherWay) {
  struct Case {
    int status;
    HttpOutcome outcome;
  };
  for (const Case& c :
       {Case{200, HttpOutcome::Success}, Case{204, HttpOutcome::Success},
        Case{302, HttpOutcome::ProtocolError}, Case{404, HttpOutcome::ProtocolError},
        Case{500, HttpOutcome::ProtocolError}}) {
    SCOPED_TRACE(c.status);
    // The handler reads c on the server's thread. That works because the server is declared inside
    // the loop body and joins its thread before c moves on.
    LoopbackServer server([&](const httplib::Request&, httplib::Response& response) {
      response.status = c.status;
      // Gives a client that follows redirects somewhere to go, which the request count below would
      // show as a second request.
      if (c.status == 302) response.set_header("Location", "/elsewhere");
      // HTTP allows no body with a 204, so this case expects an empty one.
      if (c.status != 204) response.set_content("answer", "text/plain");
    });
    HttpRequest request = Post(server.url() + "/x");
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request.outcome(), c.outcome);
    EXPECT_EQ(request.status(), c.status);
    EXPECT_EQ(request.responseBody(), c.status == 204 ? "" : "answer");
    EXPECT_EQ(server.count(), 1u);  // a redirect is not followed, an error not retried
  }
}

// A body far over the limit costs no more memory than the limit: the rest is read and dropped.
TEST_F(HttpClientTest, ResponseBodyIsKeptOnlyUpToTheLimit) {
  const std::string answer(1 << 20, 'a');
  LoopbackServer server([&](const httplib::Request&, httplib::Response& response) {
    response.set_content(answer, "text/plain");
  });
  // The answer has 1048576 bytes. A limit of 0 means none and keeps them all, 1000 keeps 1000
  // bytes, and a limit one byte above the size cuts nothing. A shortened body still counts as
  // Success.
  for (const std::size_t limit : {std::size_t{0}, std::size_t{1000}, answer.size() + 1}) {
    SCOPED_TRACE(limit);
    HttpRequestOptions options;
    options.url = server.url() + "/big";
    options.maxResponseBytes = limit;
    HttpRequest request = client().Send(std::move(options));
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request.outcome(), HttpOutcome::Success);
    EXPECT_EQ(request.responseBody().size(), limit == 1000 ? 1000 : answer.size());
  }
}

TEST_F(HttpClientTest, NoAnswerIsAConnectionError) {
  {
    SCOPED_TRACE("nothing listens on the port");
    std::string url;
    {
      // Binding picks a free port and the end of this block closes it again, so connecting there
      // is refused unless another process takes the port in between.
      SilentListener closedAgain;
      url = closedAgain.url();
    }
    HttpRequest request = Post(url);
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request.outcome(), HttpOutcome::ConnectionError);
    EXPECT_EQ(request.status(), 0);
    EXPECT_NE(request.error(), "");
  }
  {
    SCOPED_TRACE("the server hangs up without answering");
    SilentListener listener;
    HttpRequest request = Post(listener.url());
    // The connection must be accepted first, or HangUpAll would have nothing to close. Accept(0)
    // does not wait, so frames keep running while the client connects.
    ASSERT_TRUE(StepUntil([&] { return listener.Accept(0); }));
    listener.HangUpAll();
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request.outcome(), HttpOutcome::ConnectionError);
    EXPECT_EQ(request.status(), 0);
  }
  {
    SCOPED_TRACE("a scheme other than http and https");
    // Send still hands back a request for such a URL; the failure shows in its outcome and not as
    // an exception.
    HttpRequest request = Post("file:///etc/hostname");
    ASSERT_TRUE(StepUntilDone(request));
    EXPECT_EQ(request.outcome(), HttpOutcome::ConnectionError);
  }
}

TEST_F(HttpClientTest, CertificateNoAuthorityVouchesForIsRefused) {
  const auto certificate = engine::test::MakeSelfSignedCertificate();
  ASSERT_TRUE(certificate);
  LoopbackServer server(nullptr, std::make_unique<httplib::SSLServer>(certificate.certificate.get(),
                                                                      certificate.key.get()));
  // A match at position 0 means the URL starts with https, so the refusal below really concerns
  // TLS.
  ASSERT_EQ(server.url().rfind("https://", 0), 0u);

  HttpRequest request = Post(server.url() + "/stat/uv");
  ASSERT_TRUE(StepUntilDone(request));
  EXPECT_EQ(request.outcome(), HttpOutcome::ConnectionError);
  EXPECT_NE(request.error().find("certificate"), std::string::npos) << request.error();
  // The client breaks off before the request is sent, so the server records nothing.
  EXPECT_EQ(server.count(), 0u);
}

TEST_F(HttpClientTest, SilentServerBlocksNoFrameAndTimesOutOnlyOnTheEngineClock) {
  SilentListener listener;
  HttpRequest limited = Post(listener.url(), "{}", 5.0);
  HttpRequest unlimited = Post(listener.url());
  // The condition accepts at most one waiting connection per frame, until both requests have
  // arrived.
  ASSERT_TRUE(StepUntil([&] {
    listener.Accept(0);
    return listener.acceptedCount() == 2;
  }));

  // Frames run on while nobody answers (a blocking client would hang the test here).
  const int before = engine().time().frameCount();
  while (engine().time().realTimeSinceStart() < 4.9)
    Step();
  EXPECT_GT(engine().time().frameCount() - before, 200);
  EXPECT_EQ(limited.outcome(), HttpOutcome::InProgress);

  // Together with the loop above this brackets the 5.0 second limit: still in progress just past
  // 4.9, timed out just past 5.1.
  while (engine().time().realTimeSinceStart() < 5.1)
    Step();
  EXPECT_EQ(limited.outcome(), HttpOutcome::TimedOut);
  EXPECT_EQ(client().inFlightCount(), 1u);

  // An hour passes in one jump without any real waiting, and the request with no limit must
  // survive it.
  engine().manualClock()->Advance(3600.0);
  Step();
  EXPECT_EQ(unlimited.outcome(), HttpOutcome::InProgress);
  // Release ends an unfinished request at once; the count drops without another frame.
  unlimited.Release();
  EXPECT_EQ(client().inFlightCount(), 0u);
}

// Filled in by PostAndAwait after its wait. The initial values, InProgress and -1, therefore mean
// that the routine was never resumed.
struct Awaited {
  HttpOutcome outcome = HttpOutcome::InProgress;
  int resumedFrame = -1;
};

// The URL is taken by value so that it lives in the coroutine's own frame across the wait. The
// result is only pointed at and must outlive the routine.
engine::Routine PostAndAwait(std::string url, Awaited* result) {
  HttpRequestOptions options;
  options.url = std::move(url);
  HttpRequest request = engine::HttpClient::Get().Send(std::move(options));
  co_await request;
  result->outcome = request.outcome();
  result->resumedFrame = engine::Engine::Get().time().frameCount();
}

TEST_F(HttpClientTest, RoutineResumesInTheFrameItsRequestFinishes) {
  LoopbackServer server;
  Awaited result;
  AddTo("poster")->StartRoutine(PostAndAwait(server.url(), &result));
  int finishedFrame = -1;
  ASSERT_TRUE(StepUntil([&] {
    // Notes the first frame after which nothing is in flight. This relies on StartRoutine having
    // sent the request already, since a count of 0 before sending would be taken for the finish.
    if (finishedFrame < 0 && client().inFlightCount() == 0) {
      finishedFrame = engine().time().frameCount();
    }
    return result.resumedFrame >= 0;
  }));
  EXPECT_EQ(result.outcome, HttpOutcome::Success);
  EXPECT_EQ(result.resumedFrame, finishedFrame);
}

TEST_F(HttpClientTest, EndingTheWaitingRoutineReleasesItsRequest) {
  SilentListener listener;
  Awaited result;
  testing_support::Recorder* poster = AddTo("poster");
  poster->StartRoutine(PostAndAwait(listener.url(), &result));
  ASSERT_TRUE(StepUntil([&] { return listener.Accept(0); }));
  ASSERT_EQ(client().inFlightCount(), 1u);

  // Nobody calls Release here. The request is a local of the suspended routine, so it has to go
  // when the object's destruction ends that routine.
  engine::Destroy(&poster->sceneObject());
  Step();
  EXPECT_EQ(client().inFlightCount(), 0u);
  // Still -1, so the code after co_await never ran.
  EXPECT_EQ(result.resumedFrame, -1);
}

}  // namespace
