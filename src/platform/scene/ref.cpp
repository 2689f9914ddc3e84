#include "platform/scene/ref.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <cstdio>
#include <deque>
#include <stdexcept>
#include <vector>

#include "platform/text.h"

namespace roam {
namespace {

struct LifeCounters {
    std::deque<uint32_t> all;
    std::vector<uint32_t*> free;
};

/// Never freed, so that a Ref in a static variable can be read until the process is gone.
LifeCounters& Counters() {
    static auto* counters = new LifeCounters;
    return *counters;
}

/// The nearest callers, as offsets for `addr2line -Cfie PROGRAM`.
std::string Callers() {
    constexpr int kDepth = 6;
    void* frames[kDepth];
    const int count = backtrace(frames, kDepth);
    std::string text;
    for (int i = 1; i < count; ++i) {
        Dl_info program{};
        dladdr(frames[i], &program);
        char offset[24];
        std::snprintf(offset, sizeof offset, " %#tx",
                      static_cast<char*>(frames[i]) - 1 - static_cast<char*>(program.dli_fbase));
        text += offset;
    }
    return text;
}

}  // namespace

Referable::Referable() {
    LifeCounters& counters = Counters();
    if (counters.free.empty()) counters.free.push_back(&counters.all.emplace_back());
    life = counters.free.back();
    counters.free.pop_back();
}

Referable::~Referable() {
    ++*life;
    Counters().free.push_back(life);
}

void detail::ThrowNullRef(const char* signature) {
    std::string_view type = signature;
    type.remove_prefix(type.find("T = ") + 4);
    type = type.substr(0, type.find_first_of("];"));
    throw std::logic_error(Concat("used a null ", Replace(type, "roam::", ""), " at", Callers()));
}

}  // namespace roam
