// What the pass and catch moves ask of the team AI's pass planner and of the
// receiver's behaviour, declared here until those modules land (their own
// headers then take over; PassPlanStandIn.cpp holds least stand-ins).
#pragma once

#include <cstdint>

struct CatchAnimRecord;
struct HurPlayerList;
struct SimEntity;
struct SimPlayer;

// The plan the pass move hands to the receiver's behaviour.
struct PassCatchPlan {
    int32_t mode;                       // 0 to the receiver, 1 leading his run, 2 into space
    const CatchAnimRecord* catchAnim;
    float target[3];                    // where the ball is aimed
    float catchTime;                    // simulation seconds
    float catchPoint[3];                // where the receiver will be
    int32_t catchHeading;               // 16-bit angle
    float catchStartTime;               // simulation seconds the catch move may start
    int32_t planned;
    float leadScale;
};

// Pass kind 1, 2, 3 or 5; *outSide 0, 1 or 2 for a bounce pass.
int Hur_ChoosePassKind(SimEntity* passer, SimEntity* receiver, const HurPlayerList* lists, int32_t* outSide,
                       int mode);
// The target of a pass of the kind thrown from ballStart after delay seconds
// (the flight time from Hur_GetPassFlightTime when flightTime is 0).
void Hur_PlanPassTarget(int kind, SimEntity* receiver, SimEntity* passer, const float* ballStart, float flightTime,
                        float delay, int forceStatic, PassCatchPlan* out);
// Refines the plan for the catch animation; time is seconds from now.
void Hur_PlanCatch(int mode, const CatchAnimRecord* record, SimEntity* receiver, const float* ballStart, float time,
                   float ballSpeed, PassCatchPlan* plan);
// Seconds a pass of the kind takes from start to target (or to the receiver).
float Hur_GetPassFlightTime(SimEntity* passer, SimEntity* receiver, const float* target, const float* start,
                            int kind);
int Hur_IsPassPairCovered(SimEntity* passer, SimEntity* receiver, float distance);
// The heuristic slot's value for the player, evaluated now.
float Hur_EvalSlot(SimPlayer* player, int slot);

// The receiver's behaviour.
void Bhv_StartReceivePass(SimEntity* receiver, const PassCatchPlan* plan);
int Bhv_DelayPassCatch(SimEntity* player, float seconds);
// 1 and the hands point of the pending catch; 0 and the player's position.
int Bhv_GetPassCatchPoint(SimEntity* player, float* out);
