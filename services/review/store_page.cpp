/*
 * Builds the address of a store page from the settings and opens it. AddressOf picks the scheme
 * and the setting keys for a store, StorePageUrl joins their values with the application's id, and
 * OpenStorePage hands the result to the URL opener or logs an error.
 */
#include "services/review/store_page.h"

#include "engine/app/application.h"
#include "engine/app/url_opener.h"
#include "engine/core/log.h"
#include "services/review/game_define.h"
#include "services/settings_value.h"

namespace {

// Holds the keys of the host and path settings, not their values; hostKey also serves to name the
// setting in the error line.
struct StoreAddress {
  const char* scheme;
  const char* hostKey;
  const char* pathKey;
};

StoreAddress AddressOf(Store store) {
  switch (store) {
    case Store::GooglePlay:
      return {"https", "review.googlePlayHost", "review.googlePlayPath"};
    case Store::Amazon:
      return {"http", "review.amazonHost", "review.amazonPath"};
    case Store::AppStore:
      return {"https", "review.appStoreHost", "review.appStorePath"};
  }
  // Reached only by a value outside the enumerators, since the switch returns for all three.
  return {"https", "", ""};
}

// The search resumes behind the inserted value, so a value that itself contains the mark is not
// expanded again and the loop ends. With "{0}" and "a.b", "/x/{0}?{0}" becomes "/x/a.b?a.b".
std::string ReplaceEach(std::string text, const std::string& mark, const std::string& value) {
  for (std::size_t at = text.find(mark); at != std::string::npos;
       at = text.find(mark, at + value.size())) {
    text.replace(at, mark.size(), value);
  }
  return text;
}

}  // namespace

std::string StorePageUrl(Store store, const std::string& id) {
  const StoreAddress address = AddressOf(store);
  const std::string host = ReadSetting(address.hostKey);
  if (host.empty()) return {};
  // No slash is put between host and path, so the path setting has to begin with one.
  return std::string(address.scheme) + "://" + host +
         ReplaceEach(ReadSetting(address.pathKey), "{0}", id);
}

void OpenStorePage(Store store) {
  const auto* application = engine::Engine::Get().GetSystem<engine::Application>();
  // Without an application the id is empty, but so is every setting, and the call ends in the
  // error line below.
  const std::string id = store == Store::AppStore ? GameDefine::iosAppID()
                         : application            ? application->identifier()
                                                  : std::string();
  const std::string url = StorePageUrl(store, id);
  if (url.empty()) {
    engine::LogError(std::string("Review: no store host set (") + AddressOf(store).hostKey +
                     "); no page opened");
    return;
  }
  engine::UrlOpener::Get().Open(url);
}

void OpenStorePageThen(Store store, const std::function<void()>& callback) {
  OpenStorePage(store);
  if (callback) callback();
}
