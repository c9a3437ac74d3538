#include "platform/sdl/OpenGlProbe.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TemporaryDirectory.h"

namespace platform::sdl {
namespace {

struct DeviceCase {
  std::string label;
  std::vector<std::string> directories;
  std::vector<std::string> files;
  bool graphicsDevice;
};

class GraphicsDeviceTest : public ::testing::TestWithParam<DeviceCase> {};

// Without a render node (Xvfb, a server, a container) the window used to load a whole OpenGL
// stack only to learn that it renders on the processor.
TEST_P(GraphicsDeviceTest, IsFoundByItsDeviceNode) {
  const klondike::TemporaryDirectory devices;
  for (const std::string& directory : GetParam().directories) {
    std::filesystem::create_directories(devices.path() / directory);
  }
  for (const std::string& file : GetParam().files) {
    std::ofstream(devices.path() / file).put('\0');
  }
  EXPECT_EQ(HasGraphicsDevice(devices.path()), GetParam().graphicsDevice);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, GraphicsDeviceTest,
    ::testing::Values(DeviceCase{"NoDriDirectory", {}, {}, false},
                      DeviceCase{"OnlyADisplayCard", {"dri"}, {"dri/card0"}, false},
                      DeviceCase{"ARenderNode", {"dri"}, {"dri/card0", "dri/renderD128"}, true},
                      DeviceCase{"NvidiasOwnDevice", {}, {"nvidia0"}, true}),
    [](const ::testing::TestParamInfo<DeviceCase>& info) { return info.param.label; });

TEST(GraphicsDevice, AMissingDeviceDirectoryHoldsNone) {
  EXPECT_FALSE(HasGraphicsDevice("/no/such/device/directory"));
}

}  // namespace
}  // namespace platform::sdl
