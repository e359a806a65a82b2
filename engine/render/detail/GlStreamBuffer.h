#pragma once
// A buffer refilled every frame. It is a ring of three device buffers, each written whole with
// glBufferSubData: the one written now was last read three frames ago, so the device never waits
// for it, and nothing is allocated while the contents fit (the driver would allocate a new store
// for every orphaning glBufferData). A buffer only grows.
#include <epoxy/gl.h>

#include <array>
#include <cstddef>

namespace sl::detail {

class GlStreamBuffer {
public:
    explicit GlStreamBuffer(GLenum target = GL_ARRAY_BUFFER) : target_(target) {}
    ~GlStreamBuffer() {
        for (Slot& s : slots_)
            if (s.id) glDeleteBuffers(1, &s.id);
    }
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Moves on to the next buffer of the ring, binds it to the target and fills it with `bytes` bytes.
    void fill(const void* data, std::size_t bytes) {
        current_ = (current_ + 1) % slots_.size();
        Slot& s = slots_[current_];
        if (!s.id) glGenBuffers(1, &s.id);
        glBindBuffer(target_, s.id);
        if (bytes > s.capacity) {
            s.capacity = bytes + bytes / 2 + 256;
            glBufferData(target_, static_cast<GLsizeiptr>(s.capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        if (bytes > 0) glBufferSubData(target_, 0, static_cast<GLsizeiptr>(bytes), data);
    }
    // The buffer filled last.
    GLuint id() const { return slots_[current_].id; }

private:
    struct Slot {
        GLuint id = 0;
        std::size_t capacity = 0;
    };
    GLenum target_;
    std::array<Slot, 3> slots_{};
    std::size_t current_ = 0;
};

}  // namespace sl::detail
