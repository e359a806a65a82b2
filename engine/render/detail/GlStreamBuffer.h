#pragma once
// A vertex buffer refilled every frame. The old contents are orphaned before each fill, so the
// driver never waits for the previous frame to finish reading them; the buffer only grows.
#include <epoxy/gl.h>

#include <cstddef>

namespace sl::detail {

class GlStreamBuffer {
public:
    GlStreamBuffer() = default;
    ~GlStreamBuffer() {
        if (id_) glDeleteBuffers(1, &id_);
    }
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Binds the buffer to GL_ARRAY_BUFFER and fills it with `bytes` bytes.
    void fill(const void* data, std::size_t bytes) {
        if (!id_) glGenBuffers(1, &id_);
        glBindBuffer(GL_ARRAY_BUFFER, id_);
        if (bytes > capacity_) capacity_ = bytes + bytes / 2 + 256;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
        if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace sl::detail
