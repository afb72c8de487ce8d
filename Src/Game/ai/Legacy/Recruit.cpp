#include "Game/ai/Legacy/Recruit.h"

#include "Game/core/zkmem.h"

namespace {
uint8_t s_prospects[kRecruitProspectCount][kRecruitProspectSize];
bool s_listed = false;
} // namespace

void Recruit_AllocBuffers()
{
}

uint8_t* Recruit_GetProspect(int index)
{
    return s_listed && index >= 0 && index < kRecruitProspectCount ? s_prospects[index] : nullptr;
}

void Recruit_BuildProspectTeams()
{
    ZkMem_Set(s_prospects, 0, sizeof s_prospects);
    s_listed = true;
}

void Recruit_FinishLoad() {}

void Recruit_OnLoad() {}

void Recruit_FreeData() { s_listed = false; }
