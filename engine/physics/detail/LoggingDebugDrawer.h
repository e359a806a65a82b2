#pragma once
// Bullet reports trouble (an object thrown out of the world, a degenerate shape) only through a debug
// drawer; this one draws nothing and sends the reports to our log.
#include "engine/core/Log.h"

#include <LinearMath/btIDebugDraw.h>

namespace sl::detail {

class LoggingDebugDrawer : public btIDebugDraw {
public:
    void drawLine(const btVector3&, const btVector3&, const btVector3&) override {}
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char* warningString) override { Log::warn("physics: {}", warningString); }
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { mode_ = mode; }
    int getDebugMode() const override { return mode_; }

private:
    int mode_ = DBG_NoDebug;
};

}  // namespace sl::detail
