#pragma once
// The passes of a drawn frame, in the order they run, for measuring where a frame's time goes.
namespace sl {

enum class RenderPass { Plan, Upload, Shadows, Clear, Scene, Effects, Present, Ui, Count };
constexpr int kRenderPassCount = static_cast<int>(RenderPass::Count);

// "plan", "upload", "shadows", "clear", "scene", "effects", "present", "ui". "present" includes
// showing the previous frame when the host handed it over (see RenderSystem::setBeforeSurfaceDraw).
const char* renderPassName(RenderPass pass);

// How pass times are taken. Off costs nothing. GpuQueries reads the device's own clock (results
// arrive a few frames late, without stalling); where the device has no timer queries it falls back
// to CpuFinish, which waits for the device to finish each pass and reads the CPU clock (exact, but
// the waiting costs frame time).
enum class PassTiming { Off, GpuQueries, CpuFinish };

}  // namespace sl
