// Forwards to the preferences of World::Current().
#include "platform/core/Prefs.h"

#include "platform/core/World.h"

namespace dw {

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return World::Current().prefs().GetInt(key, defaultValue);
}
// The result is dropped, so callers do not learn of a refused key or failed write.
void Prefs::SetInt(std::string_view key, int value) {
    World::Current().prefs().SetInt(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return World::Current().prefs().HasKey(key);
}

// Stays with the world current at construction, even if another becomes current.
Prefs::Batch::Batch() : batch_(World::Current().prefs()) {}

}  // namespace dw
