#pragma once

#include <functional>
#include <string>

// The stores whose application pages a review can open.
enum class Store { GooglePlay, Amazon, AppStore };

// The page of application `id` in `store`: scheme, the store's host (setting
// "review.<store>Host") and its path format (setting "review.<store>Path", where "{0}" stands
// for `id`). Empty when the host setting is missing or empty.
std::string StorePageUrl(Store store, const std::string& id);

// Opens the page of this application in `store`: the application identifier for Google Play
// and Amazon, GameDefine::iosAppID() for the App Store. An address that cannot be made is an
// error line and opens nothing.
void OpenStorePage(Store store);
// OpenStorePage, then `callback` unless it is none: it runs whether or not a page opened.
void OpenStorePageThen(Store store, const std::function<void()>& callback);
