#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/art/picture.h"

namespace roam {

/// Threads that paint pictures into bitmaps of their own, in the order they are asked.
class Painters {
public:
    /// One thread fewer than the machine has cores, to leave one to the game, and no more than the drawing can use.
    Painters();
    /// Waits for the pictures that are being painted; the others are given up.
    ~Painters();
    Painters(const Painters&) = delete;
    Painters& operator=(const Painters&) = delete;

    std::future<Bitmap> Paint(std::shared_ptr<const Picture> picture, const Affine& toPixels, int width, int height);
    int Count() const { return static_cast<int>(threads.size()); }

private:
    void Work();

    std::mutex guard;
    std::condition_variable wake;
    std::deque<std::packaged_task<Bitmap()>> queue;
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace roam
