#include "platform/Mouse.h"
#include "platform/Presenter.h"

namespace {

// Nothing is shown and no events arrive; a requested pointer move is simply taken as done.
class HeadlessPresenter : public Presenter {
 public:
  void present(const Framebuffer&) override {}
  void pump(Keyboard&, Mouse& mouse) override { mouse.warpRequested = false; }
};

}  // namespace

std::unique_ptr<Presenter> makeHeadlessPresenter() { return std::make_unique<HeadlessPresenter>(); }
