/*
 * Forks a child that runs the measurement and writes each figure into a pipe as a line of name and
 * value, which the parent reads back into a map. An exception or a short write becomes a failing
 * exit status, and the parent throws on it.
 */
#include "bench/apart.h"

#include <sys/wait.h>
#include <unistd.h>

#include <iostream>
#include <sstream>
#include <stdexcept>

namespace roam::bench {

Figures Apart(const std::function<Figures()>& measure) {
    int channel[2];
    if (pipe(channel) != 0) throw std::runtime_error("cannot make a pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::ostringstream text;
        int status = 0;
        try {
            for (const auto& [name, value] : measure()) text << name << " " << value << "\n";
        } catch (const std::exception& error) {
            std::cerr << error.what() << "\n";
            status = 1;
        }
        const std::string written = text.str();
        const bool sent = write(channel[1], written.data(), written.size()) == static_cast<ssize_t>(written.size());
        // Leaves without running the exit handlers inherited from the parent.
        _exit(sent ? status : 1);
    }
    // While the parent held this end open, its reading would never end.
    close(channel[1]);
    std::string received;
    char buffer[4096];
    // Read before waiting: a child stuck on a full pipe would never exit.
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) received.append(buffer, count);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the measurement failed");
    Figures figures;
    std::istringstream lines(received);
    for (std::string name; lines >> name;) lines >> figures[name];
    return figures;
}

}  // namespace roam::bench
