#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace rt {
class DisplayObject;
}

namespace rt::text {

struct BlockRegistration;

// Watches the calls that the text services receive for one stage. Tests of the registration
// sequence install one; without one, the services record nothing. A watcher may throw to stand
// for a failure inside the call it is told of.
class TextCallObserver {
 public:
  virtual ~TextCallObserver() = default;
  // A direct font check for `fontClass`.
  virtual void checkFonts(std::string_view service, std::string_view fontClass) = 0;
  // A deferred font check, called with the notification alone.
  virtual void checkFontsAgain(std::string_view service) = 0;
  // `block` as received, before the service keeps it.
  virtual void addBlock(std::string_view service, const BlockRegistration& block) = 0;
  virtual void completeBlocks(std::string_view service, const DisplayObject& container) = 0;
};

// An observer that writes each call as one readable line, such as
// "StaticTextService.addBlock(__id8_, 8, 15)", "FieldTextService.checkFonts(deferred)" or
// "StaticTextService.completeBlocks", and hands it to `line`, which may throw.
class TextCallTrace : public TextCallObserver {
 public:
  explicit TextCallTrace(std::function<void(const std::string&)> line) : line_(std::move(line)) {}

  void checkFonts(std::string_view service, std::string_view fontClass) override;
  void checkFontsAgain(std::string_view service) override;
  void addBlock(std::string_view service, const BlockRegistration& block) override;
  void completeBlocks(std::string_view service, const DisplayObject& container) override;

 private:
  std::function<void(const std::string&)> line_;
};

// What the text services keep for one stage besides the blocks themselves, which their
// containers hold: the font classes a check found missing, and the observer of the calls.
class TextState {
 public:
  TextCallObserver* observer() const { return observer_; }
  // `observer` must outlive the stage, or be replaced before it goes.
  void setObserver(TextCallObserver* observer) { observer_ = observer; }

  std::set<std::string, std::less<>>& awaitedFonts() { return awaitedFonts_; }

 private:
  TextCallObserver* observer_ = nullptr;
  std::set<std::string, std::less<>> awaitedFonts_;
};

}  // namespace rt::text
