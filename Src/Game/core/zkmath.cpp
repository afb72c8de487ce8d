/*
 * Turns angles into sines, matrices and quaternions and back, using one sine table and short
 * rational approximations in place of the exact functions. The inverse functions and the slerp
 * bring float results back to integer angles through ZkMath_TruncToInt, so odd input cannot make a
 * conversion undefined. Quaternion products go through Hamilton, and quaternions become matrices
 * through QuatToRotation or its eight-at-once twin, which must stay in step with it. Matrix code
 * treats points as rows, so the right-hand factor acts last, while in a quaternion product the
 * left-hand factor does. Apart from the constant table and a cached processor check, the functions
 * work only on what the caller passes in.
 */
#include "Game/core/zkmath.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "Game/core/zkwide.h"

// Each segment's pair is the best straight line through the sine over its 256
// angle units: the chord between the segment's ends, moved towards the curve
// by half the chord's largest distance from it (largest error about 3.8e-5).
const ZkSinEntry ZkMath_SinTable[256] = {
    {0x1.fd2d62p-22f, 0x1.92156p-14f},
    {0x1.0f5552p-16f, 0x1.91d75ep-14f},
    {0x1.3fa2a6p-14f, 0x1.915b66p-14f},
    {0x1.b88a04p-13f, 0x1.90a18ap-14f},
    {0x1.d4df76p-12f, 0x1.8fa9e6p-14f},
    {0x1.ac35eap-11f, 0x1.8e74a2p-14f},
    {0x1.615cc4p-10f, 0x1.8d01eap-14f},
    {0x1.0f4938p-9f, 0x1.8b51fcp-14f},
    {0x1.8aa0dap-9f, 0x1.896518p-14f},
    {0x1.13379ep-8f, 0x1.873b88p-14f},
    {0x1.733228p-8f, 0x1.84d5a6p-14f},
    {0x1.e71264p-8f, 0x1.8233ccp-14f},
    {0x1.385242p-7f, 0x1.7f5666p-14f},
    {0x1.88d6fep-7f, 0x1.7c3de2p-14f},
    {0x1.e5f67ap-7f, 0x1.78eabcp-14f},
    {0x1.2845eep-6f, 0x1.755d76p-14f},
    {0x1.64b70ep-6f, 0x1.71969cp-14f},
    {0x1.a8b7dcp-6f, 0x1.6d96c6p-14f},
    {0x1.f4af3ap-6f, 0x1.695e9p-14f},
    {0x1.2480c4p-5f, 0x1.64ee9ep-14f},
    {0x1.530846p-5f, 0x1.6047a4p-14f},
    {0x1.861da6p-5f, 0x1.5b6a56p-14f},
    {0x1.bdeef4p-5f, 0x1.565776p-14f},
    {0x1.faa8c2p-5f, 0x1.510fccp-14f},
    {0x1.1e3b0cp-4f, 0x1.4b9426p-14f},
    {0x1.41c02ep-4f, 0x1.45e56p-14f},
    {0x1.67f7a6p-4f, 0x1.400458p-14f},
    {0x1.90f476p-4f, 0x1.39f1f8p-14f},
    {0x1.bcc8bep-4f, 0x1.33af2ep-14f},
    {0x1.eb85bp-4f, 0x1.2d3cf2p-14f},
    {0x1.0e9dc8p-3f, 0x1.269c42p-14f},
    {0x1.28fcd8p-3f, 0x1.1fce22p-14f},
    {0x1.44e72ep-3f, 0x1.18d3a2p-14f},
    {0x1.626376p-3f, 0x1.11add4p-14f},
    {0x1.8177dp-3f, 0x1.0a5dd4p-14f},
    {0x1.a229dep-3f, 0x1.02e4bep-14f},
    {0x1.c47eb2p-3f, 0x1.f6877ap-15f},
    {0x1.e87ad6p-3f, 0x1.e6f7fap-15f},
    {0x1.071126p-2f, 0x1.d71d62p-15f},
    {0x1.1abc3cp-2f, 0x1.c6fa24p-15f},
    {0x1.2f402p-2f, 0x1.b690bcp-15f},
    {0x1.449df4p-2f, 0x1.a5e3b4p-15f},
    {0x1.5ad692p-2f, 0x1.94f59ep-15f},
    {0x1.71ea88p-2f, 0x1.83c914p-15f},
    {0x1.89da1ap-2f, 0x1.7260bep-15f},
    {0x1.a2a54p-2f, 0x1.60bf4cp-15f},
    {0x1.bc4bap-2f, 0x1.4ee774p-15f},
    {0x1.d6cc98p-2f, 0x1.3cdbf8p-15f},
    {0x1.f22736p-2f, 0x1.2a9f9ep-15f},
    {0x1.072d1cp-1f, 0x1.183538p-15f},
    {0x1.15b208p-1f, 0x1.059f9ep-15f},
    {0x1.24a17p-1f, 0x1.e5c354p-16f},
    {0x1.33fa3cp-1f, 0x1.bffc86p-16f},
    {0x1.43bb32p-1f, 0x1.99f0a2p-16f},
    {0x1.53e2e8p-1f, 0x1.73a586p-16f},
    {0x1.646fd4p-1f, 0x1.4d211cp-16f},
    {0x1.756042p-1f, 0x1.266954p-16f},
    {0x1.86b256p-1f, 0x1.ff084ap-17f},
    {0x1.98641p-1f, 0x1.b0ef1ep-17f},
    {0x1.aa7342p-1f, 0x1.62932ep-17f},
    {0x1.bcdda2p-1f, 0x1.140094p-17f},
    {0x1.cfa0b8p-1f, 0x1.8a86cep-18f},
    {0x1.e2b9e8p-1f, 0x1.d99f42p-19f},
    {0x1.f62672p-1f, 0x1.3bcfbep-20f},
    {0x1.04f1b6p+0f, -0x1.3bcfbep-20f},
    {0x1.0ef6e8p+0f, -0x1.d99f42p-19f},
    {0x1.192136p+0f, -0x1.8a86cep-18f},
    {0x1.236ef6p+0f, -0x1.140094p-17f},
    {0x1.2dde6ep+0f, -0x1.62932ep-17f},
    {0x1.386dcep+0f, -0x1.b0ef1ep-17f},
    {0x1.431b3ep+0f, -0x1.ff084ap-17f},
    {0x1.4de4ccp+0f, -0x1.266954p-16f},
    {0x1.58c878p+0f, -0x1.4d211cp-16f},
    {0x1.63c438p+0f, -0x1.73a586p-16f},
    {0x1.6ed5eap+0f, -0x1.99f0a2p-16f},
    {0x1.79fb6p+0f, -0x1.bffc86p-16f},
    {0x1.853262p+0f, -0x1.e5c354p-16f},
    {0x1.9078a2p+0f, -0x1.059f9ep-15f},
    {0x1.9bcbc6p+0f, -0x1.183538p-15f},
    {0x1.a7296cp+0f, -0x1.2a9f9ep-15f},
    {0x1.b28f1ep+0f, -0x1.3cdbf8p-15f},
    {0x1.bdfa5cp+0f, -0x1.4ee774p-15f},
    {0x1.c9689cp+0f, -0x1.60bf4cp-15f},
    {0x1.d4d746p+0f, -0x1.7260bep-15f},
    {0x1.e043b6p+0f, -0x1.83c914p-15f},
    {0x1.ebab42p+0f, -0x1.94f59ep-15f},
    {0x1.f70b3p+0f, -0x1.a5e3b4p-15f},
    {0x1.013062p+1f, -0x1.b690bcp-15f},
    {0x1.06d49ap+1f, -0x1.c6fa24p-15f},
    {0x1.0c70d6p+1f, -0x1.d71d62p-15f},
    {0x1.1203aap+1f, -0x1.e6f7fap-15f},
    {0x1.178ba8p+1f, -0x1.f6877ap-15f},
    {0x1.1d075cp+1f, -0x1.02e4bep-14f},
    {0x1.22755p+1f, -0x1.0a5dd4p-14f},
    {0x1.27d40cp+1f, -0x1.11add4p-14f},
    {0x1.2d2216p+1f, -0x1.18d3a2p-14f},
    {0x1.325dfp+1f, -0x1.1fce22p-14f},
    {0x1.37861ep+1f, -0x1.269c42p-14f},
    {0x1.3c991ep+1f, -0x1.2d3cf2p-14f},
    {0x1.419574p+1f, -0x1.33af2ep-14f},
    {0x1.46799cp+1f, -0x1.39f1f8p-14f},
    {0x1.4b4416p+1f, -0x1.400458p-14f},
    {0x1.4ff362p+1f, -0x1.45e56p-14f},
    {0x1.5485fep+1f, -0x1.4b9426p-14f},
    {0x1.58fa6ep+1f, -0x1.510fccp-14f},
    {0x1.5d4f32p+1f, -0x1.565776p-14f},
    {0x1.6182ccp+1f, -0x1.5b6a56p-14f},
    {0x1.6593c6p+1f, -0x1.6047a4p-14f},
    {0x1.6980a2p+1f, -0x1.64ee9ep-14f},
    {0x1.6d47eep+1f, -0x1.695e9p-14f},
    {0x1.70e836p+1f, -0x1.6d96c6p-14f},
    {0x1.74600cp+1f, -0x1.71969cp-14f},
    {0x1.77ae02p+1f, -0x1.755d76p-14f},
    {0x1.7ad0b2p+1f, -0x1.78eabcp-14f},
    {0x1.7dc6b8p+1f, -0x1.7c3de2p-14f},
    {0x1.808eb8p+1f, -0x1.7f5666p-14f},
    {0x1.832756p+1f, -0x1.8233ccp-14f},
    {0x1.858f3ep+1f, -0x1.84d5a6p-14f},
    {0x1.87c524p+1f, -0x1.873b88p-14f},
    {0x1.89c7cp+1f, -0x1.896518p-14f},
    {0x1.8b95cep+1f, -0x1.8b51fcp-14f},
    {0x1.8d2e16p+1f, -0x1.8d01eap-14f},
    {0x1.8e8f64p+1f, -0x1.8e74a2p-14f},
    {0x1.8fb88ep+1f, -0x1.8fa9e6p-14f},
    {0x1.90a86cp+1f, -0x1.90a18ap-14f},
    {0x1.915de6p+1f, -0x1.915b66p-14f},
    {0x1.91d7e6p+1f, -0x1.91d75ep-14f},
    {0x1.921564p+1f, -0x1.92156p-14f},
    {0x1.92155cp+1f, -0x1.92156p-14f},
    {0x1.91d6d6p+1f, -0x1.91d75ep-14f},
    {0x1.9158e8p+1f, -0x1.915b66p-14f},
    {0x1.909aa8p+1f, -0x1.90a18ap-14f},
    {0x1.8f9b4p+1f, -0x1.8fa9e6p-14f},
    {0x1.8e59dep+1f, -0x1.8e74a2p-14f},
    {0x1.8cd5cp+1f, -0x1.8d01eap-14f},
    {0x1.8b0e2ap+1f, -0x1.8b51fcp-14f},
    {0x1.89026ep+1f, -0x1.896518p-14f},
    {0x1.86b1ecp+1f, -0x1.873b88p-14f},
    {0x1.841c0cp+1f, -0x1.84d5a6p-14f},
    {0x1.814042p+1f, -0x1.8233ccp-14f},
    {0x1.7e1e12p+1f, -0x1.7f5666p-14f},
    {0x1.7ab50ap+1f, -0x1.7c3de2p-14f},
    {0x1.7704c4p+1f, -0x1.78eabcp-14f},
    {0x1.730ceap+1f, -0x1.755d76p-14f},
    {0x1.6ecd2ep+1f, -0x1.71969cp-14f},
    {0x1.6a4556p+1f, -0x1.6d96c6p-14f},
    {0x1.65753p+1f, -0x1.695e9p-14f},
    {0x1.605c9cp+1f, -0x1.64ee9ep-14f},
    {0x1.5afb82p+1f, -0x1.6047a4p-14f},
    {0x1.5551ep+1f, -0x1.5b6a56p-14f},
    {0x1.4f5fbap+1f, -0x1.565776p-14f},
    {0x1.492528p+1f, -0x1.510fccp-14f},
    {0x1.42a24ep+1f, -0x1.4b9426p-14f},
    {0x1.3bd75ep+1f, -0x1.45e56p-14f},
    {0x1.34c49cp+1f, -0x1.400458p-14f},
    {0x1.2d6a54p+1f, -0x1.39f1f8p-14f},
    {0x1.25c8e8p+1f, -0x1.33af2ep-14f},
    {0x1.1de0c4p+1f, -0x1.2d3cf2p-14f},
    {0x1.15b264p+1f, -0x1.269c42p-14f},
    {0x1.0d3e56p+1f, -0x1.1fce22p-14f},
    {0x1.04853p+1f, -0x1.18d3a2p-14f},
    {0x1.f70f3cp+0f, -0x1.11add4p-14f},
    {0x1.e48cacp+0f, -0x1.0a5dd4p-14f},
    {0x1.d1844p+0f, -0x1.02e4bep-14f},
    {0x1.bdf7a4p+0f, -0x1.f6877ap-15f},
    {0x1.a9e89ep+0f, -0x1.e6f7fap-15f},
    {0x1.955918p+0f, -0x1.d71d62p-15f},
    {0x1.804b14p+0f, -0x1.c6fa24p-15f},
    {0x1.6ac0b4p+0f, -0x1.b690bcp-15f},
    {0x1.54bc38p+0f, -0x1.a5e3b4p-15f},
    {0x1.3e3ffap+0f, -0x1.94f59ep-15f},
    {0x1.274e72p+0f, -0x1.83c914p-15f},
    {0x1.0fea38p+0f, -0x1.7260bep-15f},
    {0x1.f02bf8p-1f, -0x1.60bf4cp-15f},
    {0x1.bfa918p-1f, -0x1.4ee774p-15f},
    {0x1.8e51a2p-1f, -0x1.3cdbf8p-15f},
    {0x1.5c2ba2p-1f, -0x1.2a9f9ep-15f},
    {0x1.293d56p-1f, -0x1.183538p-15f},
    {0x1.eb1a66p-2f, -0x1.059f9ep-15f},
    {0x1.8243c8p-2f, -0x1.e5c354p-16f},
    {0x1.18049p-2f, -0x1.bffc86p-16f},
    {0x1.58d5cp-3f, -0x1.99f0a2p-16f},
    {0x1.fc29e8p-5f, -0x1.73a586p-16f},
    {-0x1.74eb7ep-5f, -0x1.4d211cp-16f},
    {-0x1.3bdbbap-3f, -0x1.266954p-16f},
    {-0x1.0e5c64p-2f, -0x1.ff084ap-17f},
    {-0x1.7fd9p-2f, -0x1.b0ef1ep-17f},
    {-0x1.f25356p-2f, -0x1.62932ep-17f},
    {-0x1.32dd58p-1f, -0x1.140094p-17f},
    {-0x1.6cff04p-1f, -0x1.8a86cep-18f},
    {-0x1.a786p-1f, -0x1.d99f42p-19f},
    {-0x1.e26976p-1f, -0x1.3bcfbep-20f},
    {-0x1.0ed034p+0f, 0x1.3bcfbep-20f},
    {-0x1.2c90dcp+0f, 0x1.d99f42p-19f},
    {-0x1.4a721p+0f, 0x1.8a86cep-18f},
    {-0x1.686f1ap+0f, 0x1.140094p-17f},
    {-0x1.868338p+0f, 0x1.62932ep-17f},
    {-0x1.a4a996p+0f, 0x1.b0ef1ep-17f},
    {-0x1.c2dd5p+0f, 0x1.ff084ap-17f},
    {-0x1.e11974p+0f, 0x1.266954p-16f},
    {-0x1.ff5906p+0f, 0x1.4d211cp-16f},
    {-0x1.0ecb7ep+1f, 0x1.73a586p-16f},
    {-0x1.1de71cp+1f, 0x1.99f0a2p-16f},
    {-0x1.2cfcd2p+1f, 0x1.bffc86p-16f},
    {-0x1.3c0a06p+1f, 0x1.e5c354p-16f},
    {-0x1.4b0c2p+1f, 0x1.059f9ep-15f},
    {-0x1.5a008p+1f, 0x1.183538p-15f},
    {-0x1.68e486p+1f, 0x1.2a9f9ep-15f},
    {-0x1.77b58ap+1f, 0x1.3cdbf8p-15f},
    {-0x1.8670e8p+1f, 0x1.4ee774p-15f},
    {-0x1.9513f4p+1f, 0x1.60bf4cp-15f},
    {-0x1.a39c02p+1f, 0x1.7260bep-15f},
    {-0x1.b20666p+1f, 0x1.83c914p-15f},
    {-0x1.c0507p+1f, 0x1.94f59ep-15f},
    {-0x1.ce7772p+1f, 0x1.a5e3b4p-15f},
    {-0x1.dc78cp+1f, 0x1.b690bcp-15f},
    {-0x1.ea51aap+1f, 0x1.c6fa24p-15f},
    {-0x1.f7ff86p+1f, 0x1.d71d62p-15f},
    {-0x1.02bfd4p+2f, 0x1.e6f7fap-15f},
    {-0x1.0967b2p+2f, 0x1.f6877ap-15f},
    {-0x1.0ff60ep+2f, 0x1.02e4bep-14f},
    {-0x1.166992p+2f, 0x1.0a5dd4p-14f},
    {-0x1.1cc0fp+2f, 0x1.11add4p-14f},
    {-0x1.22fadcp+2f, 0x1.18d3a2p-14f},
    {-0x1.29160ap+2f, 0x1.1fce22p-14f},
    {-0x1.2f113p+2f, 0x1.269c42p-14f},
    {-0x1.34eb08p+2f, 0x1.2d3cf2p-14f},
    {-0x1.3aa25p+2f, 0x1.33af2ep-14f},
    {-0x1.4035cap+2f, 0x1.39f1f8p-14f},
    {-0x1.45a438p+2f, 0x1.400458p-14f},
    {-0x1.4aec6p+2f, 0x1.45e56p-14f},
    {-0x1.500d12p+2f, 0x1.4b9426p-14f},
    {-0x1.55051cp+2f, 0x1.510fccp-14f},
    {-0x1.59d354p+2f, 0x1.565776p-14f},
    {-0x1.5e7692p+2f, 0x1.5b6a56p-14f},
    {-0x1.62edb4p+2f, 0x1.6047a4p-14f},
    {-0x1.6737ap+2f, 0x1.64ee9ep-14f},
    {-0x1.6b533ep+2f, 0x1.695e9p-14f},
    {-0x1.6f3f7ep+2f, 0x1.6d96c6p-14f},
    {-0x1.72fb54p+2f, 0x1.71969cp-14f},
    {-0x1.7685bcp+2f, 0x1.755d76p-14f},
    {-0x1.79ddb6p+2f, 0x1.78eabcp-14f},
    {-0x1.7d024ep+2f, 0x1.7c3de2p-14f},
    {-0x1.7ff28ep+2f, 0x1.7f5666p-14f},
    {-0x1.82ad9p+2f, 0x1.8233ccp-14f},
    {-0x1.853272p+2f, 0x1.84d5a6p-14f},
    {-0x1.878056p+2f, 0x1.873b88p-14f},
    {-0x1.89966cp+2f, 0x1.896518p-14f},
    {-0x1.8b73e6p+2f, 0x1.8b51fcp-14f},
    {-0x1.8d18p+2f, 0x1.8d01eap-14f},
    {-0x1.8e8204p+2f, 0x1.8e74a2p-14f},
    {-0x1.8fb13ap+2f, 0x1.8fa9e6p-14f},
    {-0x1.90a4fcp+2f, 0x1.90a18ap-14f},
    {-0x1.915ca6p+2f, 0x1.915b66p-14f},
    {-0x1.91d7a2p+2f, 0x1.91d75ep-14f},
    {-0x1.921562p+2f, 0x1.92156p-14f},
};

int ZkMath_TruncToInt(float v)
{
    // A NaN fails every ordered comparison, so without this test it would pass both range checks
    // and reach the cast.
    if (v != v)
        return 0;
    // The bound is exactly 2^31, which an int cannot hold; the next float below it, 2147483520,
    // does fit, so nothing between the two is missed.
    if (v >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return int(v);
}

int ZkMath_RoundHalfAway(float v)
{
    // Negative values are mirrored, rounded and mirrored back: 2.5 becomes 3.0 and gives 3, and
    // -2.5 also becomes 3.0 and gives -3. A NaN takes the second branch and gives 0. Since the
    // mirrored value saturates at the largest int, the lowest answer is -2147483647 and the
    // negation cannot overflow.
    return v >= 0.0f ? ZkMath_TruncToInt(v + 0.5f) : -ZkMath_TruncToInt(-v + 0.5f);
}

namespace {

// The arcsine in angle units of z in 0..0.5.
float ASinRational(float z)
{
    // The fit holds only up to 0.5, so callers fold larger arguments down first. At z = 0.5 the
    // numerator is about 2877.67 and the denominator about 0.52692, giving 5461.33 units, which is
    // 30 degrees.
    float num = (-9349.2617f * z + 10429.9707f) * z + 0.0031930469f;
    float den = ((0.12383648f * z - 0.15986831f) * z - 0.89719027f) * z + 1.0f;
    return num / den;
}

// The nine values come row by row and all sixteen floats are written, so whatever translation m
// held is replaced by zero.
void SetRotation(float* m, float r00, float r01, float r02, float r10, float r11, float r12,
                 float r20, float r21, float r22)
{
    // Stored straight into the matrix: built on the stack and copied, its
    // scalar stores stalled the copy's wide loads.
    m[0] = r00; m[1] = r01; m[2] = r02; m[3] = 0.0f;
    m[4] = r10; m[5] = r11; m[6] = r12; m[7] = 0.0f;
    m[8] = r20; m[9] = r21; m[10] = r22; m[11] = 0.0f;
    m[12] = 0.0f; m[13] = 0.0f; m[14] = 0.0f; m[15] = 1.0f;
}

// The product a (x) b, which as a rotation applies b first and then a. All four sums are finished
// before the first store because callers pass out equal to an operand: QuatRotateAxis reuses b and
// ZkMath_QuatRotateVector reuses a.
void Hamilton(const float* a, const float* b, float* out)
{
    float w = a[0] * b[0] - a[1] * b[1] - a[2] * b[2] - a[3] * b[3];
    float x = a[0] * b[1] + a[1] * b[0] + a[2] * b[3] - a[3] * b[2];
    float y = a[0] * b[2] - a[1] * b[3] + a[2] * b[0] + a[3] * b[1];
    float z = a[0] * b[3] + a[1] * b[2] - a[2] * b[1] + a[3] * b[0];
    out[0] = w;
    out[1] = x;
    out[2] = y;
    out[3] = z;
}

// Halved towards zero, so that turning by -a undoes turning by a.
int32_t HalfAngle(int32_t angle) { return angle / 2; }

// The rotation quaternion of an angle about axis 0 (x), 1 (y) or 2 (z).
void AxisQuat(float* q, int axis, int32_t angle)
{
    // The angle is halved before it is cut to 16 bits, so bit 16 still matters for the sign:
    // 0x10000 halves to 0x8000 and gives w near -1, the same rotation as w near 1 but with the
    // opposite sign.
    int32_t half = HalfAngle(angle);
    q[0] = ZkMath_Cos(half);
    q[1] = q[2] = q[3] = 0.0f;
    q[1 + axis] = ZkMath_Sin(half);
}

// q = R (x) q; a half angle that is a whole number of turns leaves q as it is.
void QuatRotateAxis(float* q, int axis, int32_t angle)
{
    // Angles of 0, 1 and -1 all halve to 0 and stop here. This is more than a saving: the table's
    // cosine of 0 is about 1.00004, so multiplying by a "zero" rotation would lengthen q a little
    // on each call.
    if ((HalfAngle(angle) & 0xFFFF) == 0)
        return;
    float r[4];
    AxisQuat(r, axis, angle);
    // The new rotation goes on the left, so it acts after what q already holds, about the fixed
    // axes and not the turned ones.
    Hamilton(r, q, q);
}

// Expects a unit quaternion, since nothing here divides by the length. The signs suit row vectors:
// a quarter turn about z has w = z = 0.7071, so r01 becomes 1 and r10 becomes -1, sending the x
// axis to y just as ZkMath_MatrixSetRotateZ does for 0x4000.
void QuatToRotation(const float* q, float* m)
{
    float w = q[0], x = q[1], y = q[2], z = q[3];
    SetRotation(m, 1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y),
                2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x),
                2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y));
}

// 2^z: a rational approximation of 2^f for the fraction, with the integer
// part added to the exponent field.
float Exp2(float z)
{
    // From here down the integer part would take the exponent field below zero, so the result is
    // cut to 0.
    if (z <= -127.0f)
        return 0.0f;
    // Past the float range the exponent field would wrap (and converting a
    // huge z to an integer is undefined).
    if (z != z)
        return z;
    if (z >= 128.0f)
        return std::numeric_limits<float>::infinity();
    // Truncation is towards zero, so f is the distance from i on either side: z = -1.5 gives i =
    // -1 and f = 0.5. The tests above keep i within -126..127.
    int i = int(z);
    float f = std::fabs(z - float(i));
    float p = ((-0.0044069369f * f + 0.064757198f) * f - 0.39941019f) * f + 1.0f;
    float q = (0.028144375f * f + 0.29373574f) * f + 1.0f;
    // The quotient q / p approximates 2^f and its inverse 2^-f, so one pair of polynomials serves
    // both signs. For z = -1.5, p / q is about 0.7071, and the exponent step of -1 halves it to
    // 0.3536.
    float v = z < 0.0f ? p / q : q / p;
    // A negative i becomes a large unsigned value, and the wrapping addition then lowers the
    // exponent field by the right amount.
    uint32_t bits = std::bit_cast<uint32_t>(v) + (uint32_t(i) << 23);
    return std::bit_cast<float>(bits & 0x7FFFFFFFu);
}

} // namespace

// The sign is set aside and put back after rounding, so the result for -x is exactly minus the
// result for x. A NaN passes both range checks and ends up as 0 in ZkMath_TruncToInt.
int ZkMath_ASinAngle(float x)
{
    if (x <= -1.0f)
        return -0x4000;
    if (x >= 1.0f)
        return 0x4000;
    float ax = std::fabs(x);
    float z = ax;
    // Above 0.5 the half-angle identity asin(x) = 90 degrees - 2 asin(sqrt((1 - x) / 2)) brings
    // the argument back into the fit's range. For x = 0.8660, z is 0.2588 (15 degrees, 2730.67
    // units), and 16384 - 5461.33 rounds to 10923, or 60 degrees.
    if (ax > 0.5f)
        z = std::sqrt((1.0f - z) * 0.5f);
    float r = ASinRational(z);
    if (ax > 0.5f)
        r = 16384.0f - 2.0f * r;
    int result = ZkMath_TruncToInt(r + 0.5f);
    return x < 0.0f ? -result : result;
}

int ZkMath_ACosAngle(float x)
{
    if (x <= -1.0f)
        return 0x8000;
    if (x >= 1.0f)
        return 0;
    float ax = std::fabs(x);
    float z = ax;
    if (ax > 0.5f)
        z = std::sqrt((1.0f - z) * 0.5f);
    float r = ASinRational(z);
    // The same folding as in ZkMath_ASinAngle, but here the doubled arcsine is already the
    // arccosine, and the small arguments need the subtraction from a quarter turn.
    float v = ax > 0.5f ? 2.0f * r : 16384.0f - r;
    // A negative x takes the supplement: for -0.5, r is 5461.33, v is 10922.67 and then 21845.33,
    // so the answer is 21845, or 120 degrees.
    if (x < 0.0f)
        v = 32768.0f - v;
    return ZkMath_TruncToInt(v + 0.5f);
}

// The answer is built as base plus or minus an angle of at most 45 degrees. The steps below fold
// the point into the first quadrant and record in base and negate how to undo that; the base
// starts on the y axis because the ratio is first taken as x over y.
int ZkMath_ATan2Angle(float y, float x)
{
    int base = 0x4000;
    bool negate = true;
    if (x < 0.0f) {
        x = -x;
        negate = false;
    }
    if (y < 0.0f) {
        y = -y;
        negate = !negate;
        base = -0x4000;
    }
    float t;
    // Closer to the x axis the ratio is inverted to keep t within 0..1, and the base moves to the
    // nearer end of that axis. For y = 1, x = -2 the base becomes 0x8000 with negate set; t = 0.5
    // gives 4836, so the answer is 32768 - 4836 = 27932.
    if (y < x) {
        t = y / x;
        base += negate ? -0x4000 : 0x4000;
        negate = !negate;
    } else {
        // y >= x here, so y is 0 only for the zero vector: treat it as +y.
        t = y > 0.0f ? x / y : 0.0f;
    }
    float t2 = t * t;
    // At t = 0 the fit leaves a residue of about 0.09, which the rounding below removes, so points
    // on an axis get exact multiples of 0x4000.
    float num = 885.487f * t2 + 10422.4287f * t + 0.09033945f;
    float den = -0.077471763f * t2 * t + 0.38331789f * t2 + 0.074509621f * t + 1.0f;
    int r = ZkMath_TruncToInt(num / den + 0.5f);
    return negate ? base - r : base + r;
}

// A positive angle turns y towards z; in the two functions after this one it turns z towards x and
// x towards y. The opposite sign of s about y comes from that cyclic order.
void ZkMath_MatrixSetRotateX(float* m, int32_t angle)
{
    float c = ZkMath_Cos(angle), s = ZkMath_Sin(angle);
    SetRotation(m, 1, 0, 0, 0, c, s, 0, -s, c);
}

void ZkMath_MatrixSetRotateY(float* m, int32_t angle)
{
    float c = ZkMath_Cos(angle), s = ZkMath_Sin(angle);
    SetRotation(m, c, 0, -s, 0, 1, 0, s, 0, c);
}

void ZkMath_MatrixSetRotateZ(float* m, int32_t angle)
{
    float c = ZkMath_Cos(angle), s = ZkMath_Sin(angle);
    SetRotation(m, c, s, 0, -s, c, 0, 0, 0, 1);
}

// Each row is turned as if it were a point, so the translation row swings around the origin of the
// space m maps into. The old pair is read before either store because both results need both
// values.
void ZkMath_MatrixRotateX(float* m, int32_t angle)
{
    float c = ZkMath_Cos(angle), s = ZkMath_Sin(angle);
    for (int r = 0; r < 4; ++r) {
        float* row = m + 4 * r;
        float y = row[1], z = row[2];
        row[1] = y * c - z * s;
        row[2] = y * s + z * c;
    }
}

void ZkMath_MatrixRotateY(float* m, int32_t angle)
{
    float c = ZkMath_Cos(angle), s = ZkMath_Sin(angle);
    for (int r = 0; r < 4; ++r) {
        float* row = m + 4 * r;
        float x = row[0], z = row[2];
        row[0] = x * c + z * s;
        row[2] = z * c - x * s;
    }
}

void ZkMath_MatrixRotateZ(float* m, int32_t angle)
{
    float c = ZkMath_Cos(angle), s = ZkMath_Sin(angle);
    for (int r = 0; r < 4; ++r) {
        float* row = m + 4 * r;
        float x = row[0], y = row[1];
        row[0] = x * c - y * s;
        row[1] = x * s + y * c;
    }
}

// Combines whole rows instead of columns and leaves row 3 alone, so the object turns about its own
// origin and stays where it is. Use the ZkMath_MatrixRotateX family to swing the position as well.
void ZkMath_MatrixPreRotateX(float* m, int32_t angle)
{
    float c = ZkMath_Cos(angle), s = ZkMath_Sin(angle);
    for (int j = 0; j < 4; ++j) {
        float r1 = m[4 + j], r2 = m[8 + j];
        m[4 + j] = c * r1 + s * r2;
        m[8 + j] = c * r2 - s * r1;
    }
}

void ZkMath_MatrixPreRotateY(float* m, int32_t angle)
{
    float c = ZkMath_Cos(angle), s = ZkMath_Sin(angle);
    for (int j = 0; j < 4; ++j) {
        float r0 = m[j], r2 = m[8 + j];
        m[j] = c * r0 - s * r2;
        m[8 + j] = s * r0 + c * r2;
    }
}

void ZkMath_MatrixRotateXYZ(float* m, int32_t ax, int32_t ay, int32_t az)
{
    // Each call multiplies on the right, so this sequence makes x the first rotation a point meets
    // and z the last; reordering the calls gives a different orientation.
    ZkMath_MatrixRotateX(m, ax);
    ZkMath_MatrixRotateY(m, ay);
    ZkMath_MatrixRotateZ(m, az);
}

void ZkMath_MatrixTranslate(float* m, float x, float y, float z)
{
    // The offset is measured along m's own axes: if m turns x to y, an offset of 5 along x adds 5
    // to the y of row 3.
    for (int j = 0; j < 4; ++j)
        m[12 + j] = m[12 + j] + (x * m[j] + y * m[4 + j] + z * m[8 + j]);
}

bool ZkMath_HasWideUnit()
{
#if defined(__x86_64__)
    // The processor is asked on the first call and the answer kept, so calling this from a hot
    // function costs little.
    static const bool has = __builtin_cpu_supports("avx");
    return has;
#else
    return false;
#endif
}

void ZkMath_MatrixMultiply(const float* a, const float* b, float* out)
{
    // out may be a or b: both are read whole before out is written.
    const ZkRow b0 = ZkRow_Load(b), b1 = ZkRow_Load(b + 4), b2 = ZkRow_Load(b + 8), b3 = ZkRow_Load(b + 12);
    const ZkRow a0 = ZkRow_Load(a), a1 = ZkRow_Load(a + 4), a2 = ZkRow_Load(a + 8), a3 = ZkRow_Load(a + 12);
    ZkRow_Store(out, ZkRow_Transform(a0, b0, b1, b2, b3));
    ZkRow_Store(out + 4, ZkRow_Transform(a1, b0, b1, b2, b3));
    ZkRow_Store(out + 8, ZkRow_Transform(a2, b0, b1, b2, b3));
    ZkRow_Store(out + 12, ZkRow_Transform(a3, b0, b1, b2, b3));
}

// Note that the shared right-hand matrix comes first in the argument list. The array may be
// updated in place, because each product reads its own matrix before storing it; an out that
// starts one matrix after a would overwrite input not yet read. A count of 0 or less writes
// nothing.
void ZkMath_MatrixMultiplyArray(const float* b, const float* a, float* out, int count)
{
    float bc[16];
    std::memcpy(bc, b, sizeof bc); // out may overlap b
    for (int i = 0; i < count; ++i)
        ZkMath_MatrixMultiply(a + 16 * i, bc, out + 16 * i);
}

void ZkMath_QuatSetRotateX(float* q, int32_t angle) { AxisQuat(q, 0, angle); }

// The axis is used as given, so one that is not of unit length makes a quaternion that is not
// either. The scaled parts are computed before q is written, which lets axis point into q.
void ZkMath_QuatFromAxisAngle(float* q, const float* axis, int32_t angle)
{
    int32_t half = HalfAngle(angle);
    float s = ZkMath_Sin(half);
    float c = ZkMath_Cos(half);
    float x = axis[0] * s, y = axis[1] * s, z = axis[2] * s;
    q[0] = c;
    q[1] = x;
    q[2] = y;
    q[3] = z;
}

// Calling these in turn stacks the rotations outwards: X and then Y leaves Ry (x) Rx (x) q, so q
// acts first and Y last.
void ZkMath_QuatRotateX(float* q, int32_t angle) { QuatRotateAxis(q, 0, angle); }
void ZkMath_QuatRotateY(float* q, int32_t angle) { QuatRotateAxis(q, 1, angle); }
void ZkMath_QuatRotateZ(float* q, int32_t angle) { QuatRotateAxis(q, 2, angle); }

void ZkMath_QuatMultiply(const float* a, const float* b, float* out) { Hamilton(a, b, out); }

void ZkMath_QuatNormalize(float* out, const float* in)
{
    float len = std::sqrt(in[0] * in[0] + in[1] * in[1] + in[2] * in[2] + in[3] * in[3]);
    // Components so small that their squares underflow to zero also come this way and are copied
    // unscaled.
    if (len == 0.0f) {
        // Nothing to scale; dividing would fill the pose with NaNs.
        std::memmove(out, in, 4 * sizeof(float));
        return;
    }
    for (int i = 0; i < 4; ++i)
        out[i] = in[i] / len;
}

void ZkMath_QuatRotateVector(const float* q, const float* v, float* out)
{
    // Copying the vector first lets out be the same array as v. The conjugate equals the inverse
    // only for a unit q; any other q also scales the result by its squared length.
    const float pure[4] = {0.0f, v[0], v[1], v[2]};
    const float conj[4] = {q[0], -q[1], -q[2], -q[3]};
    float t[4];
    Hamilton(q, pure, t);
    Hamilton(t, conj, t);
    out[0] = t[1];
    out[1] = t[2];
    out[2] = t[3];
}

void ZkMath_QuatSlerp(const float* a, const float* b, float* out, float t)
{
    // The dot product is the cosine of the angle between the two as 4D vectors, which is half the
    // rotation separating them.
    float d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    float e = std::fabs(d);
    float s0, s1;
    // Beyond 0.9998 the two are less than about 209 angle units apart, where whole-unit angles are
    // too coarse and the divisor st nears zero, so plain linear weights take over. A NaN also
    // lands in the linear branch.
    if (e <= 0.9998f) {
        int theta = ZkMath_ACosAngle(e);
        // With the inputs a quarter turn apart, theta is 16384; t = 0.25 gives k = 4096, and the
        // weights are about 0.924 for a and 0.383 for b.
        int k = ZkMath_RoundHalfAway(t * float(theta));
        float st = ZkMath_Sin(theta);
        // The subtraction is unsigned because an extreme t can saturate k, and theta - k would
        // then overflow a signed int. The sine uses only the low 16 bits, so wrapping does no
        // harm.
        s0 = ZkMath_Sin(int32_t(uint32_t(theta) - uint32_t(k))) / st;
        s1 = ZkMath_Sin(k) / st;
    } else {
        s0 = 1.0f - t;
        s1 = t;
    }
    // A quaternion and its negative are the same rotation, so b is flipped when it lies on the far
    // side; e was made positive above for the same reason.
    if (d < 0.0f)
        s1 = -s1;
    for (int i = 0; i < 4; ++i)
        out[i] = s0 * a[i] + s1 * b[i];
}

namespace {

#if defined(__x86_64__)
// Four rows of four lanes each, in both halves at once: lane k of row i goes
// to lane i of row k.
ZK_WIDE_TARGET inline void WideTranspose(__m256& a, __m256& b, __m256& c, __m256& d)
{
    const __m256 ab0 = _mm256_unpacklo_ps(a, b), ab1 = _mm256_unpackhi_ps(a, b);
    const __m256 cd0 = _mm256_unpacklo_ps(c, d), cd1 = _mm256_unpackhi_ps(c, d);
    // Within each half, ab0 holds a0 b0 a1 b1 and cd0 holds c0 d0 c1 d1. The mask 0x44 joins their
    // low pairs into a0 b0 c0 d0, and 0xEE joins the high pairs into a1 b1 c1 d1.
    a = _mm256_shuffle_ps(ab0, cd0, 0x44);
    b = _mm256_shuffle_ps(ab0, cd0, 0xEE);
    c = _mm256_shuffle_ps(ab1, cd1, 0x44);
    d = _mm256_shuffle_ps(ab1, cd1, 0xEE);
}

// Eight rotations at once, a quaternion's component to a lane: each entry
// takes the operations QuatToRotation takes, in its order.
ZK_WIDE_TARGET void EightQuatsToMatrices(float* matrices, const float* quats)
{
    // Until the transpose these names mislead: w holds quaternions 0 and 4 whole, x holds 1 and 5,
    // and so on. Afterwards each register holds one component of all eight, with quaternions 0-3
    // in the low half and 4-7 in the high half.
    __m256 w = ZkWide_LoadHalves(quats, quats + 16), x = ZkWide_LoadHalves(quats + 4, quats + 20);
    __m256 y = ZkWide_LoadHalves(quats + 8, quats + 24), z = ZkWide_LoadHalves(quats + 12, quats + 28);
    WideTranspose(w, x, y, z);
    const __m256 one = _mm256_set1_ps(1.0f), two = _mm256_set1_ps(2.0f);
    __m256 r00 = one - two * (y * y + z * z);
    __m256 r01 = two * (x * y + w * z);
    __m256 r02 = two * (x * z - w * y);
    __m256 r10 = two * (x * y - w * z);
    __m256 r11 = one - two * (x * x + z * z);
    __m256 r12 = two * (y * z + w * x);
    __m256 r20 = two * (x * z + w * y);
    __m256 r21 = two * (y * z - w * x);
    __m256 r22 = one - two * (x * x + y * y);
    // Three separate copies are needed because every transpose overwrites its fourth argument,
    // which comes out as a row of matrices 3 and 7.
    __m256 zero0 = _mm256_setzero_ps(), zero1 = zero0, zero2 = zero0;
    // Transposing back turns "one entry of eight matrices" into "one row of two matrices":
    // rows[row][k] then holds that row for matrix k in its low half and for matrix k + 4 in its
    // high half. The zeros become the fourth column.
    WideTranspose(r00, r01, r02, zero0);
    WideTranspose(r10, r11, r12, zero1);
    WideTranspose(r20, r21, r22, zero2);
    const __m128 last = _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f);
    const __m256 rows[3][4] = {{r00, r01, r02, zero0}, {r10, r11, r12, zero1}, {r20, r21, r22, zero2}};
    for (int k = 0; k < 4; ++k) {
        float* lo = matrices + 16 * k;
        float* hi = matrices + 16 * (k + 4);
        for (int row = 0; row < 3; ++row) {
            _mm_storeu_ps(lo + 4 * row, _mm256_castps256_ps128(rows[row][k]));
            _mm_storeu_ps(hi + 4 * row, _mm256_extractf128_ps(rows[row][k], 1));
        }
        _mm_storeu_ps(lo + 12, last);
        _mm_storeu_ps(hi + 12, last);
    }
}
#endif

} // namespace

void ZkMath_QuatsToMatrices(float* matrices, const float* quats, int count)
{
    int i = 0;
#if defined(__x86_64__)
    // Eight at a time, the last eight overlapping the ones before when the
    // count is not a multiple (they are written twice, the same).
    if (count >= 8 && ZkMath_HasWideUnit()) {
        for (; i + 8 <= count; i += 8)
            EightQuatsToMatrices(matrices + 16 * i, quats + 4 * i);
        // With a count of 11 the loop converts 0-7 and this call converts 3-10. Quaternions 3-7
        // are read a second time, so the matrices must not be written over the quaternions.
        if (i < count)
            EightQuatsToMatrices(matrices + 16 * (count - 8), quats + 4 * (count - 8));
        return;
    }
#endif
    for (; i < count; ++i)
        QuatToRotation(quats + 4 * i, matrices + 16 * i);
}

// Each rotation is multiplied on the right, so it acts after the matrix and turns its translation
// row too. Updating in place works because ZkMath_MatrixMultiply loads both operands before
// storing.
void ZkMath_MatrixRotateByQuat(float* matrices, const float* quats, int count)
{
    for (int i = 0; i < count; ++i) {
        float q[16];
        QuatToRotation(quats + 4 * i, q);
        ZkMath_MatrixMultiply(matrices + 16 * i, q, matrices + 16 * i);
    }
}

// The low three bits choose how q starts, and two 2-bit fields at bits 3 and 5 each add a further
// axis (1 is x, 2 is y, 3 is z, 0 is none). For example 0x73 starts with x, then adds y and z,
// giving Rz (x) Ry (x) Rx.
void ZkMath_QuatDecodePacked(float* q, uint32_t code, int32_t ax, int32_t ay, int32_t az)
{
    const int32_t angles[3] = {ax, ay, az};
    uint32_t first = code & 7;
    // Code 1 stores the identity outright. Code 0 matches neither branch and keeps the caller's q,
    // so q must already hold a valid quaternion in that case.
    if (first == 1) {
        q[0] = 1.0f;
        q[1] = q[2] = q[3] = 0.0f;
    } else if (first != 0) {
        // Values 2-7 pair up by axis: 2 and 3 are x, 4 and 5 are y, 6 and 7 are z. The odd one of
        // a pair replaces q, while the even one turns the q passed in and so needs it filled.
        int axis = int(first - 2) / 2;
        if (first & 1)
            AxisQuat(q, axis, angles[axis]);
        else
            QuatRotateAxis(q, axis, angles[axis]);
    }
    for (int shift = 3; shift <= 5; shift += 2) {
        uint32_t step = (code >> shift) & 3;
        if (step != 0)
            QuatRotateAxis(q, int(step - 1), angles[step - 1]);
    }
}

float ZkMath_FastPow(float x, float y)
{
    // The order of these tests settles the corner cases: a negative x gives NaN even when y is 0,
    // and 0 to the power 0 is 1.
    if (x < 0.0f)
        return std::numeric_limits<float>::quiet_NaN();
    if (y == 0.0f)
        return 1.0f;
    if (x == 0.0f)
        return 0.0f;
    uint32_t bits = std::bit_cast<uint32_t>(x);
    int e = int((bits >> 23) & 0xFF);
    // Forcing the exponent field to that of 1.0 leaves the mantissa as a number in [1, 2), and e -
    // 127 carries the rest of the logarithm. For x = 8, e is 130 and m is 1, so log2x is about 3;
    // with y = 0.5, Exp2(1.5) gives about 2.828.
    float m = std::bit_cast<float>((bits & 0x007FFFFFu) | 0x3F800000u);
    // log2 of the mantissa in [1, 2): 0 at 1 and 1 at 2, so that the result
    // runs on smoothly across powers of two (error about 2e-7). The cubic
    // term of the denominator is negative: with +0.03082131 the quotient is
    // 0.9654 at m = 2, and every power of two would jump by 3.5 per cent.
    float num = (4.7372766f * m - 0.46023357f) * m - 4.2770419f;
    float den = ((-0.03082131f * m + 1.2199351f) * m + 4.0592127f) * m + 1.0f;
    float log2x = float(e - 127) + num / den;
    return Exp2(y * log2x);
}

// The factor is log2(e), turning e^x into a power of two. Exp2's limits therefore apply at about x
// = -88.03, below which the result is 0, and x = 88.72, above which it is infinity.
float ZkMath_FastExp(float x) { return Exp2(x * 1.442695f); }
