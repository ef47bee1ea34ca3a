/*
 * Walks the parsed XML from container to flow to paragraphs to runs and builds the text model on
 * the way down. Each part starts from the schema's defaults, and its attributes then land over
 * them, so the order of these two steps must stay.
 */
#include "runtime/text/engine/ModelReader.h"

#include <string_view>

#include "runtime/text/engine/MarkupSchema.h"

namespace rt::text {
namespace {

std::string_view localName(pugi::xml_node node) {
  std::string_view name = node.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Lands every written key of the element that the markup knows at its level.
void landWritten(pugi::xml_node element, MarkupLevel level, const ModelSlot& slot) {
  for (pugi::xml_attribute attribute : element.attributes()) {
    // The attribute's full name is looked up, prefix included, unlike element names, which go
    // through localName.
    const MarkupKey* key = findMarkupKey(level, attribute.name());
    if (key && key->land) key->land(slot, attribute.value());
  }
}

std::string textOf(pugi::xml_node span) {
  std::string text;
  for (pugi::xml_node child : span.children()) {
    // Only the span's direct text counts, joined in document order; text inside a nested element
    // is left out.
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      text += child.value();
  }
  return text;
}

Run readRun(pugi::xml_node span, const FlowSettings& flow) {
  Run run = defaultRun(flow);
  landWritten(span, MarkupLevel::Run, {.run = &run});
  run.text = textOf(span);
  return run;
}

Paragraph readParagraph(pugi::xml_node p, const FlowSettings& flow) {
  Paragraph paragraph = defaultParagraph();
  landWritten(p, MarkupLevel::Paragraph, {.paragraph = &paragraph});
  for (pugi::xml_node span : p.children()) {
    if (span.type() == pugi::node_element && localName(span) == kRunElement) {
      paragraph.runs.push_back(readRun(span, flow));
    }
  }
  return paragraph;
}

}  // namespace

TextModel readModel(const markup::Document& document) {
  TextModel model;
  model.container = defaultContainer();
  model.flow = defaultFlow();
  const pugi::xml_node container = document.root();
  landWritten(container, MarkupLevel::Container, {.container = &model.container});

  // Without an element child this is a null node, which pugixml treats as having no attributes or
  // children, so the model keeps its defaults and has no paragraphs.
  const pugi::xml_node flow =
      container.find_child([](pugi::xml_node node) { return node.type() == pugi::node_element; });
  // Must come before the paragraphs are read, because runs take their default locale from the
  // flow.
  landWritten(flow, MarkupLevel::Flow, {.flow = &model.flow});
  for (pugi::xml_node p : flow.children()) {
    if (p.type() == pugi::node_element && localName(p) == kParagraphElement) {
      model.paragraphs.push_back(readParagraph(p, model.flow));
    }
  }
  return model;
}

}  // namespace rt::text
