// The match's figures in the run report: wave, kills, spawns, living enemies and free pool slots.
#include "match/MatchReport.h"

#include <string>

#include "enemies/RagZomControl.h"
#include "match/GameLogic.h"
#include "match/MyObjectPool.h"
#include "platform/app/RunReport.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace dw {

// The static flag turns repeated calls into no-ops. The lambda captures nothing and looks up the
// world, the GameLogic and the pool each time it runs, so no pointer outlives a scene change.
void MatchReport::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RunReport::AddContributor([](RunReport& r) {
        if (!World::HasCurrent()) return;
        GameLogic* g = World::Current().FindObjectOfType<GameLogic>();
        if (!g) return;
        r.SetNumber("wave", g->waveNum);
        r.SetNumber("kills", g->killCount);
        r.SetNumber("deaths_in_wave", g->diedZoms);
        r.SetNumber("spawned", g->totalSpawned);
        // Without a pool the figures from GameLogic are still written, alive_enemies is 0 and
        // pool_free is {}.
        MyObjectPool* pool = MyObjectPool::myPool.Get();
        int alive = 0;
        // Built by hand as one name:count pair per pool, with a comma before each pair but the
        // first.
        std::string free = "{";
        if (pool) {
            for (int i = 0; i < MyObjectPool::kPoolCount; ++i) {
                const MyObjectPool::Pool p = pool->PoolAt(i);
                if (i > 0) free += ",";
                free += RunReport::Quote(std::string(p.name)) + ":" +
                        std::to_string(MyObjectPool::FreeCount(*p.list));
                // A living zombie is active and not yet dead (a corpse stays active for 25 s).
                if (!MyObjectPool::IsEnemyPool(i)) continue;
                for (const Ref<GameObject>& ref : *p.list) {
                    GameObject* o = ref.Get();
                    if (!o || !o->ActiveInHierarchy()) continue;
                    const RagZomControl* z = o->GetComponent<RagZomControl>();
                    // An active object without a RagZomControl has no isDead to consult and counts
                    // as alive.
                    if (!z || !z->isDead) ++alive;
                }
            }
        }
        free += "}";
        r.SetNumber("alive_enemies", alive);
        r.Set("pool_free", free);
    });
}

}  // namespace dw
