/*
 * Turns each call a text service reports into one line of text and hands it to the stored callback
 * before returning, so an exception thrown by the callback travels straight back into the service
 * that reported the call.
 */
#include "runtime/text/TextState.h"

#include "runtime/text/TextService.h"

namespace rt::text {

void TextCallTrace::checkFonts(std::string_view service, std::string_view fontClass) {
  line_(std::string(service) + ".checkFonts(" + std::string(fontClass) + ")");
}

void TextCallTrace::checkFontsAgain(std::string_view service) {
  line_(std::string(service) + ".checkFonts(deferred)");
}

void TextCallTrace::addBlock(std::string_view service, const BlockRegistration& block) {
  line_(std::string(service) + ".addBlock(" + block.instanceName + ", " +
        std::to_string(block.firstFrame) + ", " + std::to_string(block.lastFrame) + ")");
}

void TextCallTrace::completeBlocks(std::string_view service, const DisplayObject&) {
  line_(std::string(service) + ".completeBlocks");
}

}  // namespace rt::text
