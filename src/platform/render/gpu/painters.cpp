/*
 * Runs a fixed set of threads over one locked queue: a caller queues a painting and keeps its
 * future, which the first free thread fulfils.
 */
#include "platform/render/gpu/painters.h"

#include <algorithm>

namespace roam {
namespace {

constexpr int kMostThreads = 6;

}  // namespace

Painters::Painters() {
    // The cast comes before the subtraction, so an unknown core count of 0 gives -1 and is clamped
    // to 1 thread; 8 cores give 6.
    const int count = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, kMostThreads);
    for (int i = 0; i < count; ++i) threads.emplace_back([this] { Work(); });
}

Painters::~Painters() {
    {
        const std::lock_guard lock(guard);
        stopping = true;
        // Futures of the tasks dropped here end in a broken_promise error, which get() would
        // throw.
        queue.clear();
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
}

std::future<Bitmap> Painters::Paint(std::shared_ptr<const Picture> picture, const Affine& toPixels, int width,
                                    int height) {
    // The bitmap is made by the thread that paints it, so that a long queue holds no pixels.
    std::packaged_task<Bitmap()> task([picture = std::move(picture), toPixels, width, height] {
        Bitmap bitmap(width, height);
        picture->Paint(bitmap, toPixels);
        return bitmap;
    });
    // Taken before the task is moved into the queue, which leaves this one without a state.
    std::future<Bitmap> painted = task.get_future();
    {
        const std::lock_guard lock(guard);
        queue.push_back(std::move(task));
    }
    wake.notify_one();
    return painted;
}

void Painters::Work() {
    for (;;) {
        std::packaged_task<Bitmap()> task;
        {
            std::unique_lock lock(guard);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            task = std::move(queue.front());
            queue.pop_front();
        }
        // Runs unlocked, so that threads paint side by side; what a painting throws goes into its
        // future.
        task();
    }
}

}  // namespace roam
