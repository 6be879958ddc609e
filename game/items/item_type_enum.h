/*
 * Gives the item kinds fixed integer values and pairs each with the text name the engine's
 * enum-name table holds for it.
 */
#pragma once

#include "engine/data/enum_names.h"

// The kinds of items offered after a right pick.
enum class ItemTypeEnum : int {
  Speed = 0,
  CameraShake = 1,
  CupCount = 2,
  ShuffleCount = 3,
  Advertisement = 4,
  BallCount = 5,
};

// One past the last value; it holds because the kinds run from 0 to 5 without gaps.
inline constexpr int kItemTypeCount = 6;

ENGINE_ENUM_NAMES(ItemTypeEnum, {ItemTypeEnum::Speed, "Speed"},
                  {ItemTypeEnum::CameraShake, "CameraShake"}, {ItemTypeEnum::CupCount, "CupCount"},
                  {ItemTypeEnum::ShuffleCount, "ShuffleCount"},
                  {ItemTypeEnum::Advertisement, "Advertisement"},
                  {ItemTypeEnum::BallCount, "BallCount"});
