// A small roster block already in pointer form, installed as the loaded
// roster: 340 teams (team i has id i and the home arena i mod the arena
// count), a few arenas with names, subtitles and package names, every team
// selectable and the playbook list built from them.
#pragma once

#include "Game/core/zksprintf.h"
#include "Game/data/RosterData.h"

#include <cstring>

struct LiveRoster {
    static constexpr int kTeams = 340;
    static constexpr int kArenas = 12;

    RosterBlock block;
    TeamRecord teams[kTeams];
    ArenaRecord arenas[kArenas];
    ZkWChar teamNames[kTeams][16];
    ZkWChar arenaNames[kArenas][16];
    ZkWChar arenaSubtitles[kArenas][16];
    char arenaPackages[kArenas][8];

    void Install()
    {
        std::memset(this, 0, sizeof *this);
        for (int a = 0; a < kArenas; ++a) {
            ArenaRecord& r = arenas[a];
            ZkWString_Printf(arenaNames[a], u"Arena %d", a);
            // Odd arenas have a subtitle, even ones an empty one.
            if (a % 2)
                ZkWString_Printf(arenaSubtitles[a], u"Sub %d", a);
            ZkString_Printf(arenaPackages[a], "arena%d", a);
            r.name = arenaNames[a];
            r.subtitle = arenaSubtitles[a];
            r.stadiumPackage = arenaPackages[a];
            r.id = uint16_t(100 + a);
            r.available = 1;
        }
        for (int t = 0; t < kTeams; ++t) {
            TeamRecord& r = teams[t];
            r.id = t;
            ZkWString_Printf(teamNames[t], u"Team %d", t);
            r.name = teamNames[t];
            r.selectName = teamNames[t];
            r.name2 = teamNames[t];
            r.arena = &arenas[t % kArenas];
            r.offenseWeight = 50;
        }
        block.teamCount = kTeams;
        block.teams = teams;
        block.arenaCount = kArenas;
        block.arenas = arenas;
        g_RosterData = &block;
        g_AllTeamsSelectable = 0;
        for (int8_t& f : g_RosterTeamAvailable)
            f = 1;
        std::memset(g_RosterCustomTeams, 0, sizeof g_RosterCustomTeams);
        Playbook_BuildList();
    }

    void Remove()
    {
        g_RosterData = nullptr;
    }
};
