// The help topics' named constants, made at build time from the help
// source, against the help index and text the program carries.
#include "screens/help_topics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "support/shipped.h"

namespace lm {
namespace {

// The topics of LMK.IDX and the offset of each in LMK.TXT.
std::map<int, uint32_t> IndexedTopics(const std::string& index) {
  std::map<int, uint32_t> topics;
  for (size_t at = 0; at + 6 <= index.size(); at += 6) {
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(index[at + i])); };
    const uint32_t offset = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    topics.emplace(static_cast<int16_t>(byte(4) | byte(5) << 8), offset);
  }
  return topics;
}

TEST(HelpTopics, EachNameIsATopicOfTheIndexAndEachTopicHasOne) {
  const std::string index = test::Shipped("LMK.IDX"), text = test::Shipped("LMK.TXT");
  ASSERT_FALSE(index.empty());
  ASSERT_EQ(index.size() % 6, 0u);
  const std::map<int, uint32_t> indexed = IndexedTopics(index);
  std::set<int> named;
  for (const HelpTopicName& t : kHelpTopicNames) {
    SCOPED_TRACE(t.name);
    EXPECT_TRUE(named.insert(t.topic).second) << "two names for topic " << t.topic;
    const auto found = indexed.find(t.topic);
    ASSERT_NE(found, indexed.end()) << "topic " << t.topic << " is not in LMK.IDX";
    // The index sends the viewer to the topic's own first line.
    const std::string first = "@" + std::to_string(t.topic) + "\r\n";
    EXPECT_EQ(text.compare(found->second, first.size(), first), 0);
  }
  for (const auto& [topic, offset] : indexed) EXPECT_TRUE(named.count(topic)) << "topic " << topic << " has no name";
}

}  // namespace
}  // namespace lm
