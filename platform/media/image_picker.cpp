/*
 * Shows the photo library as a grid and passes a choice or a cancel on to the picker's delegate.
 * The album controller is the root of the navigation stack; it reads the library once, when its
 * view loads, and builds one cell per photo. Taps and the cancel button find the picker through
 * the album's navigation controller and call choosePhoto or cancel, which callers may also use
 * directly. Closures hold the album weakly, and the delegate is weak too, so an event that arrives
 * after either has gone does nothing.
 */
#include "platform/media/image_picker.h"

#include <cmath>

#include "platform/foundation/debug_log.h"
#include "platform/foundation/image_codec.h"
#include "platform/foundation/user_defaults.h"
#include "platform/ui/bar_button_item.h"
#include "platform/ui/gesture.h"
#include "platform/ui/image_view.h"
#include "platform/ui/scroll_view.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Matches the language code alone or followed by a separator: "zh", "zh-Hans" and "ZH_TW" pass,
// "zho" does not. A missing or empty list counts as not Chinese.
bool FirstLanguageIsChinese() {
  auto languages = UserDefaults::standard().stringArrayForKey("AppleLanguages");
  if (!languages || languages->empty()) return false;
  const std::string& first = languages->front();
  return first.size() >= 2 && (first[0] == 'z' || first[0] == 'Z') && (first[1] == 'h' || first[1] == 'H') &&
         (first.size() == 2 || first[2] == '-' || first[2] == '_');
}

// The picker's root: the library's photos in a grid that scrolls.
class ImagePickerAlbumController : public ui::ViewController {
 public:
  ImagePickerAlbumController() {
    title = ImagePickerTitle();
    edgesForExtendedLayout = ui::kRectEdgeNone;
  }
  std::string className() const override { return "ImagePickerAlbumController"; }

  const std::vector<fs::path>& photos() {
    // Asking for the view loads it if needed, and viewDidLoad is what fills photos_.
    view();
    return photos_;
  }

  void viewDidLoad() override {
    // The album owns its button and cells, so a strong capture in their actions would form a cycle
    // and keep it alive.
    std::weak_ptr<ViewController> weak = weak_from_this();
    navigationItem().setRightBarButtonItem(ui::BarButtonItem::withTitle(
        ImagePickerCancelTitle(), ui::BarButtonItemStyle::kPlain, [weak](ui::BarButtonItem&) {
          if (auto picker = PickerOf(weak.lock())) picker->cancel();
        }));
    view()->setBackgroundColor(WhiteColor());
    grid_ = std::make_shared<ui::ScrollView>(view()->bounds());
    grid_->setAutoresizingMask(ui::kFlexibleWidth | ui::kFlexibleHeight);
    grid_->alwaysBounceVertical = true;
    grid_->setClipsToBounds(true);
    view()->addSubview(grid_);
    photos_ = PhotoLibraryItems();
    for (const fs::path& photo : photos_) {
      cells_.push_back(MakeCell(photo, weak));
      grid_->addSubview(cells_.back());
    }
  }

  void viewDidLayoutSubviews() override {
    grid_->setFrame(view()->bounds());
    const double width = grid_->bounds().size.width;
    // Four columns need five gaps: a width of 320 gives (320 - 20) / 4 = 75. Rounding down keeps
    // whole points, so at 375 the side is 88 and 3 points are left over on the right.
    const double side =
        std::floor((width - kImagePickerSpacing * (kImagePickerColumns + 1)) / kImagePickerColumns);
    for (size_t i = 0; i < cells_.size(); ++i) {
      const double column = static_cast<double>(i % kImagePickerColumns);
      const double row = static_cast<double>(i / kImagePickerColumns);
      // With a side of 75, the photo at index 5 is in column 1, row 1, and so at (83, 83).
      cells_[i]->setFrame(MakeRect(kImagePickerSpacing + column * (side + kImagePickerSpacing),
                                   kImagePickerSpacing + row * (side + kImagePickerSpacing), side, side));
    }
    // Rounds up so a part-filled last row counts: 9 photos make 3 rows, and with a side of 75 the
    // content is 4 + 3 * 79 = 241 points high.
    const size_t rows = (cells_.size() + kImagePickerColumns - 1) / kImagePickerColumns;
    grid_->setContentSize({width, kImagePickerSpacing + rows * (side + kImagePickerSpacing)});
  }

 private:
  // Null when the album is gone or its navigation controller is not an image picker; callers then
  // ignore the event.
  static std::shared_ptr<ImagePickerController> PickerOf(const std::shared_ptr<ViewController>& album) {
    return album ? std::dynamic_pointer_cast<ImagePickerController>(album->navigationController()) : nullptr;
  }

  // An image view named by the photo's file name; a photo that does not
  // decode shows as a grey square under the same name's path.
  static ui::ViewRef MakeCell(const fs::path& photo, std::weak_ptr<ViewController> album) {
    auto cell = std::make_shared<ui::ImageView>();
    std::string error;
    ImageRef image = ReadImageFile(photo, &error);
    if (image) {
      cell->setImage(image->withName(photo.filename().string()));
    } else {
      DebugLogf("image picker: %s shows empty: %s", photo.string().c_str(), error.c_str());
      cell->setBackgroundColor(LightGrayColor());
    }
    cell->setContentMode(ui::ContentMode::kScaleAspectFill);
    cell->setClipsToBounds(true);
    cell->setUserInteractionEnabled(true);
    auto tap = std::make_shared<ui::TapGestureRecognizer>();
    // The tap keeps the path, not the decoded image, so choosing reads the file again.
    tap->addAction([album, photo](ui::GestureRecognizer&) {
      if (auto picker = PickerOf(album.lock())) picker->choosePhoto(photo);
    });
    cell->addGestureRecognizer(tap);
    return cell;
  }

  std::vector<fs::path> photos_;
  std::shared_ptr<ui::ScrollView> grid_;
  std::vector<ui::ViewRef> cells_;
};

}  // namespace

std::string ImagePickerTitle() { return FirstLanguageIsChinese() ? "照片" : "Photos"; }
std::string ImagePickerCancelTitle() { return FirstLanguageIsChinese() ? "取消" : "Cancel"; }

ImagePickerController::ImagePickerController()
    : ui::NavigationController(std::make_shared<ImagePickerAlbumController>()) {}

std::vector<fs::path> ImagePickerController::photos() {
  // The album is the root the constructor installed, so it is at the front even when other screens
  // are pushed above it.
  auto album = std::dynamic_pointer_cast<ImagePickerAlbumController>(viewControllers().front());
  return album ? album->photos() : std::vector<fs::path>{};
}

void ImagePickerController::choosePhoto(const fs::path& photo) {
  std::string error;
  // Reads the photo afresh, so a file deleted or damaged since the grid was built ends here and
  // the picker stays as it is.
  auto info = ImagePickerInfoForPhoto(photo, &error);
  if (!info) {
    DebugLogf("image picker: cannot hand over %s: %s", photo.string().c_str(), error.c_str());
    return;
  }
  if (auto delegate = pickerDelegate.lock()) delegate->imagePickerController(*this, *info);
}

void ImagePickerController::cancel() {
  if (auto delegate = pickerDelegate.lock()) delegate->imagePickerControllerDidCancel(*this);
}

}  // namespace platform
