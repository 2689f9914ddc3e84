/*
 * Checks the weight text given for five baby names, and that a name without a weight gives a null
 * pointer.
 */
#include <gtest/gtest.h>

#include "gadgets/height_chart.h"

namespace roam {
namespace {

TEST(HeightChartTest, TheBabyScaleKnowsEachBabysWeight) {
    const std::pair<const char*, const char*> cases[] = {{"baby", "3.25"},          {"babygirl", "2.38"},
                                                         {"baby_vip_girl", "2.44"}, {"baby_vip", "3.39"},
                                                         {"baby_black", "4.11"},    {"baby_red", nullptr}};
    for (const auto& [baby, weight] : cases) {
        const char* shown = preschool_height_indicator::WeightOf(baby);
        // Null becomes "none" on both sides, because building a std::string from a null pointer is
        // undefined.
        EXPECT_EQ(shown ? std::string(shown) : "none", weight ? std::string(weight) : "none") << baby;
    }
}

}  // namespace
}  // namespace roam
