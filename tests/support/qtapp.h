#pragma once
// One QApplication for a whole UI test binary, made before the first test runs.
// Include this header in every UI test file; the registration happens once.
#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdlib>
#include <memory>

namespace qvtest {

class QtAppEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    if (!QApplication::instance()) {
      // Windows tests never need a display.
      setenv("QT_QPA_PLATFORM", "offscreen", 0);
      static int argc = 1;
      static char name[] = "qvtest";
      static char* argv[] = {name, nullptr};
      app_ = std::make_unique<QApplication>(argc, argv);
      std::setlocale(LC_NUMERIC, "C");
      std::setlocale(LC_TIME, "C");
    }
  }
  void TearDown() override { app_.reset(); }

private:
  std::unique_ptr<QApplication> app_;
};

inline const bool kQtAppRegistered =
    (::testing::AddGlobalTestEnvironment(new QtAppEnvironment), true);

}  // namespace qvtest
