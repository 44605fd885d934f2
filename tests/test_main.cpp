#include <gtest/gtest.h>

int main(int argc, char** argv) {
  // Guest memory reserves 4 GiB and installs a fault handler: death tests
  // re-run the program rather than fork it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
