// The markup schema is the one source of keys and defaults for both readers: the engine's lenient
// reader and the guide's strict reader.
#include <gtest/gtest.h>

#include <string>

#include "TextTestSupport.h"
#include "build/MarkupReader.h"
#include "runtime/text/engine/MarkupSchema.h"
#include "runtime/text/engine/ModelReader.h"

namespace {

using rt::text::MarkupKey;
using rt::text::MarkupLevel;

rt::text::TextModel modelOf(std::string_view markup) {
  return rt::text::readModel(*textsupport::parseKeepingWhitespace(markup));
}

// An element that writes no key has every key's default, in the engine's model and in the strict
// reader's effective values alike.
TEST(MarkupSchemaTest, KeysLeftOutTakeTheSchemasDefaultInBothReaders) {
  const auto bare = modelOf("<a><b><p><span>x</span></p></b></a>");
  const auto flow = rt::text::defaultFlow();
  EXPECT_EQ(bare.container, rt::text::defaultContainer());
  EXPECT_EQ(bare.flow, flow);
  ASSERT_EQ(bare.paragraphs.size(), 1u);
  auto expected = rt::text::defaultParagraph();
  expected.runs.push_back(rt::text::defaultRun(flow));
  expected.runs.back().text = "x";
  EXPECT_EQ(bare.paragraphs[0], expected);

  // Every default written out gives the same model as leaving it out.
  std::string written;
  for (const MarkupKey& key : rt::text::markupKeys(MarkupLevel::Run)) {
    if (!key.defaultFromFlow)
      written += " " + std::string(key.name) + "=\"" + std::string(key.defaultValue) + "\"";
  }
  EXPECT_EQ(modelOf("<a><b><p><span" + written + ">x</span></p></b></a>"), bare);

  const auto facts = guide::readMarkupOrThrow("doc", textsupport::ordinaryDocument("x"));
  const auto& run = facts.paragraphs[0].runs[0];
  const auto keys = rt::text::markupKeys(MarkupLevel::Run);
  ASSERT_EQ(run.effective.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i].name);
    EXPECT_EQ(run.effective[i].key, keys[i].name);
    if (!run.writes(keys[i].name) && !keys[i].defaultFromFlow) {
      EXPECT_EQ(run.effective[i].value, keys[i].defaultValue);
    }
  }
  EXPECT_EQ(run.value("locale"), "en_AE");  // the flow's
}

// Every value that the ordinary block writes follows its key's rule; a malformed size does not.
TEST(MarkupSchemaTest, TheOrdinaryBlocksValuesFollowTheirRules) {
  const std::string ordinary = textsupport::ordinaryDocument("x");
  for (const MarkupKey& key : rt::text::markupKeys()) {
    const std::string needle = " " + std::string(key.name) + "=\"";
    const auto at = ordinary.find(needle);
    if (at == std::string::npos) continue;
    const auto start = at + needle.size();
    const std::string value = ordinary.substr(start, ordinary.find('"', start) - start);
    EXPECT_TRUE(rt::text::valueFollowsRule(key, value)) << key.name << "=" << value;
  }
  for (std::string_view value : {"45px", "-1", ""}) {
    EXPECT_FALSE(
        rt::text::valueFollowsRule(*rt::text::findMarkupKey(MarkupLevel::Run, "fontSize"), value));
  }
  EXPECT_EQ(rt::text::findMarkupKey(MarkupLevel::Run, "paddingLeft"), nullptr);
}

}  // namespace
