#pragma once
// A fresh engine for the platform tests, with the outside services dropped again before the
// engine goes (their completions are posted to it).

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "sdk/Services.h"

namespace game::test {

class PlatformFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    engine::Time::Reset();
    engine_ = std::make_unique<engine::Engine>();
  }
  void TearDown() override {
    sdk::Services::Reset();
    engine_.reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame(kDt);
  }
  engine::Engine& engine() { return *engine_; }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace game::test
