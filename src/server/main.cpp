/*
 * Runs one operator command on the stored documents, or serves the backend and the rooms until
 * SIGTERM or SIGINT arrives. Both paths report failure by throwing, which main turns into a line
 * on stderr and exit code 1.
 */
#include <signal.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/device/large_pages.h"
#include "platform/log.h"
#include "server/server_options.h"

namespace roam::server {
namespace {

int Operate(ServerCommand& command) {
    // A lone "-" stands for all of standard input, taken as it is, with any final line break.
    if (command.value == "-") command.value.assign(std::istreambuf_iterator<char>(std::cin), {});
    Store store(command.backend.databaseUrl);
    Documents documents(store);
    documents.Seed(command.backend.configFolder);
    const Answer answer = documents.AsOperator(*command.operation, command.path, command.value, SystemTime());
    if (!answer.Ok()) throw std::runtime_error(answer.text);
    if (!answer.text.empty()) std::cout << answer.text << '\n';
    return 0;
}

int Serve(ServerCommand& command) {
    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // New threads inherit this mask. Unblocked, a signal would end the process at once, without
    // running the destructors.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ListenOptions& listen = command.backend.listen;
    const bool tls = !listen.tlsCertificate.empty();
    // With a certificate, or when the rooms are on loopback anyway, the backend shares their
    // address. Otherwise it keeps its own, so plain HTTP is not opened to the network here.
    // `listen` refers into `command.backend`, so this must come before the server is built.
    if (tls || command.rooms.address.starts_with("127.")) {
        listen.address = command.rooms.address;
    } else {
        Log::Warn("Without --tls-certificate the backend serves this machine only");
    }

    const BackendServer backend(command.backend);
    RoomServer rooms(command.rooms);
    if (!rooms.Start()) {
        throw std::runtime_error(Concat("cannot listen on UDP ", command.rooms.address, ":", command.rooms.port));
    }
    // Printed after both listen, so the ports are the real ones even if 0 was asked for. The flush
    // lets a program reading through a pipe see them at once.
    std::cout << "backend " << (tls ? "https://" : "http://") << listen.address << ':' << backend.Port() << '\n'
              << "rooms " << command.rooms.address << ':' << rooms.Port() << std::endl;

    int received = 0;
    // Sleeps until a stop signal comes; returning then destroys `rooms` first and `backend` after
    // it.
    sigwait(&stopSignals, &received);
    Log::Info("Stopping");
    return 0;
}

}  // namespace
}  // namespace roam::server

int main(int argc, char** argv) {
    roam::UseLargePages();
    using namespace roam::server;
    ServerCommand command;
    CLI::App app("The backend and the room service of Roam & Wonder. With no command it serves until told to stop.");
    AddServerCommandLine(app, command);
    // This macro returns from main by itself, after a request for help as well as after a bad
    // option.
    CLI11_PARSE(app, argc, argv);
    try {
        return command.operation ? Operate(command) : Serve(command);
    } catch (const std::exception& error) {
        std::cerr << "roam-server: " << error.what() << '\n';
        return 1;
    }
}
