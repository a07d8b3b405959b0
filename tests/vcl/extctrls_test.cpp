// The image: a system icon shown in the image's stored size.
#include "vcl/extctrls.h"
#include "vcl_test_form.h"

namespace vcl_tests {
namespace {

using window_tests::Rect;

// A form built from a definition with one image is given a system icon, and the image's window is
// asked which icon it holds and where it lies.
class ExtCtrlsTest : public window_tests::WindowTest {};

TEST_F(ExtCtrlsTest, AnImageShowsItsIconInItsStoredSize) {
    const vcl::ControlDef image[] = {{.type = &vcl::TImage::Class, .name = "Image", .left = 12, .top = 13,
                                      .width = 32, .height = 32}};
    const vcl::FormDef def{.className = "TImageForm", .name = "ImageForm", .caption = "", .left = 0, .top = 0,
                           .width = 100, .height = 100, .controls = image};
    vcl::TForm withImage(def);
    // An icon loaded without a module is shared by the system and must not be destroyed, so there
    // is no clean-up here.
    const HICON hand = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_HAND));
    withImage.Find<vcl::TImage>("Image").SetIcon(hand);
    const HWND window = withImage.FindControl("Image")->Handle();
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, STM_GETICON, 0, 0)), hand);
    // Setting the icon must not resize the control from its stored bounds.
    EXPECT_EQ(test_gui::BoundsOnParent(window), Rect(12, 13, 32, 32));
}

}  // namespace
}  // namespace vcl_tests
