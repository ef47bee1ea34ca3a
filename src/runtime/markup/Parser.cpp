/*
 * Each setter changes one field of a single Settings object that current() hands out by reference.
 * settings() returns a copy, so a saved value stays as it was while later setters change the live
 * options.
 */
#include "runtime/markup/Parser.h"

namespace rt::markup {

Settings& Parser::current() {
  static Settings settings;
  return settings;
}

Settings Parser::settings() { return current(); }

void Parser::setSettings(const Settings& settings) { current() = settings; }

void Parser::setIgnoreComments(bool ignore) { current().ignoreComments = ignore; }

void Parser::setIgnoreProcessingInstructions(bool ignore) {
  current().ignoreProcessingInstructions = ignore;
}

void Parser::setIgnoreWhitespace(bool ignore) { current().ignoreWhitespace = ignore; }

void Parser::setPrettyPrinting(bool pretty) { current().prettyPrinting = pretty; }

void Parser::setPrettyIndent(int spaces) { current().prettyIndent = spaces; }

}  // namespace rt::markup
