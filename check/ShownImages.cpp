#include "check/ShownImages.h"

#include <algorithm>
#include <cstdint>

#include "check/ShowFacts.h"

namespace {

const char* const kShowParameter = "show";

// Truncated toward zero as the layer takes it; false for a value no int can hold.
bool wholeValue(float value, int64_t& whole) {
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return false;
    whole = static_cast<int32_t>(value);
    return true;
}

// Marks the list positions that the whole numbers from low to high pick.
void markRange(int64_t low, int64_t high, std::vector<bool>& picked) {
    const int64_t count = static_cast<int64_t>(picked.size());
    if (high - low + 1 >= count) {
        picked.assign(picked.size(), true);
        return;
    }
    for (int64_t value = low; value <= high; ++value) {
        // Negative values pick through the unsigned wrap-around, as the layer does.
        const uint32_t index = static_cast<uint32_t>(static_cast<int32_t>(value));
        picked[index % static_cast<uint32_t>(count)] = true;
    }
}

}  // namespace

std::vector<std::string> shownImages(const ShowFacts& facts, int layer) {
    const std::vector<std::string>& images = facts.objects[static_cast<size_t>(layer)].images;
    const FloatTrack* track = facts.track(layer, kShowParameter);
    std::vector<std::string> shown;
    if (images.empty() || track == nullptr) return shown;
    std::vector<bool> picked(images.size(), false);
    for (int32_t k = 0; k < track->count(); ++k) {
        int64_t here = 0;
        if (!wholeValue(track->keyAt(k).value, here)) continue;
        int64_t next = here;
        // A ramp to the next key passes every whole number between the two values; a
        // held value jumps.
        const FloatKey& key = track->keyAt(k);
        const bool ramps = key.kind != 0 || key.slope != 0.0f;
        if (ramps && k + 1 < track->count()) wholeValue(track->keyAt(k + 1).value, next);
        markRange(std::min(here, next), std::max(here, next), picked);
    }
    for (size_t i = 0; i < images.size(); ++i) {
        const bool again = std::find(shown.begin(), shown.end(), images[i]) != shown.end();
        if (picked[i] && !again) shown.push_back(images[i]);
    }
    return shown;
}
