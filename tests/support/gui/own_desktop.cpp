// Linked into a test program: all its tests run on a desktop of their own.
#include <gtest/gtest.h>

#include "test_gui.h"

namespace {

class OwnDesktop : public testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(test_gui::UseOwnDesktop()) << "no desktop of its own"; }
};

testing::Environment *const g_ownDesktop = testing::AddGlobalTestEnvironment(new OwnDesktop);

}  // namespace
