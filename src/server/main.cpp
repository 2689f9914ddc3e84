#include <signal.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/log.h"
#include "server/backend/backend_server.h"
#include "server/rooms/room_server.h"

namespace roam::server {
namespace {

constexpr int kDefaultBackendPort = 47800;

struct Options {
    BackendServerOptions backend{.listen = {.port = kDefaultBackendPort}, .databaseUrl = "sqlite3://roam-server.db"};
    RoomServerOptions rooms;
    std::optional<Operation> operation;  ///< The operator's command, in place of serving.
    std::string path;
    std::string value;
};

void AddServiceOptions(CLI::App& app, Options& options) {
    BackendServerOptions& backend = options.backend;
    const CLI::Range ports(0, 65535);
    app.add_option("--listen", options.rooms.address, "The address to serve on")->capture_default_str();
    app.add_option("--backend-port", backend.listen.port, "TCP; 0 takes a free one")
        ->check(ports)
        ->capture_default_str();
    app.add_option("--rooms-port", options.rooms.port, "UDP; 0 takes a free one")->check(ports)->capture_default_str();
    app.add_option("--database", backend.databaseUrl, "sqlite3://FILE or postgresql://...")
        ->envname("ROAM_DATABASE")
        ->capture_default_str();
    app.add_option("--config", backend.configFolder, "The folder of the packaged configuration documents");

    CLI::Option* certificate =
        app.add_option("--tls-certificate", backend.listen.tlsCertificate, "PEM file with the chain");
    app.add_option("--tls-key", backend.listen.tlsKey, "PEM file with its key")->needs(certificate);
    certificate->needs("--tls-key");

    app.add_option("--smtp", backend.mail.smtpUrl, "smtp://HOST:PORT or smtps://HOST:PORT; see ROAM_SMTP_PASSWORD");
    app.add_option("--smtp-user", backend.mail.smtpUser, "Who signs in there");
    app.add_option("--mail-spool", backend.mail.spoolFolder, "Where mail goes without --smtp")->capture_default_str();
    app.add_option("--mail-from", backend.mail.sender, "The sender of all mail");
    app.add_option("--feedback-to", backend.mail.feedbackRecipient, "Who gets the players' feedback");
    // Not an option, because any user of the machine can see a command line.
    if (const char* password = std::getenv("ROAM_SMTP_PASSWORD")) backend.mail.smtpPassword = password;
}

void AddOperatorCommands(CLI::App& app, Options& options) {
    const auto add = [&](const char* name, const char* description, Operation operation) {
        CLI::App* command = app.add_subcommand(name, description)->fallthrough();
        command->callback([&options, operation] { options.operation = operation; });
        command->add_option("path", options.path, "Keys joined by /")->required(operation != Operation::Read);
        if (operation == Operation::Replace || operation == Operation::Update) {
            command->add_option("json", options.value, "The value, or - to read it from standard input")->required();
        }
    };
    add("get", "Print a node of the database", Operation::Read);
    add("set", "Replace a node", Operation::Replace);
    add("update", "Replace some members of a node", Operation::Update);
    add("remove", "Remove a node", Operation::Remove);
    app.require_subcommand(0, 1);
}

int Operate(Options& options) {
    if (options.value == "-") options.value.assign(std::istreambuf_iterator<char>(std::cin), {});
    Store store(options.backend.databaseUrl);
    Documents documents(store);
    documents.Seed(options.backend.configFolder);
    const Answer answer = documents.AsOperator(*options.operation, options.path, options.value, SystemTime());
    if (!answer.Ok()) throw std::runtime_error(answer.text);
    if (!answer.text.empty()) std::cout << answer.text << '\n';
    return 0;
}

int Serve(Options& options) {
    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    ListenOptions& listen = options.backend.listen;
    const bool tls = !listen.tlsCertificate.empty();
    if (tls || options.rooms.address.starts_with("127.")) {
        listen.address = options.rooms.address;
    } else {
        Log::Warn("Without --tls-certificate the backend serves this machine only");
    }

    const BackendServer backend(options.backend);
    RoomServer rooms(options.rooms);
    if (!rooms.Start()) {
        throw std::runtime_error(Concat("cannot listen on UDP ", options.rooms.address, ":", options.rooms.port));
    }
    std::cout << "backend " << (tls ? "https://" : "http://") << listen.address << ':' << backend.Port() << '\n'
              << "rooms " << options.rooms.address << ':' << rooms.Port() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    Log::Info("Stopping");
    return 0;
}

}  // namespace
}  // namespace roam::server

int main(int argc, char** argv) {
    using namespace roam::server;
    Options options;
    CLI::App app("The backend and the room service of Roam & Wonder. With no command it serves until told to stop.");
    AddServiceOptions(app, options);
    AddOperatorCommands(app, options);
    CLI11_PARSE(app, argc, argv);
    try {
        return options.operation ? Operate(options) : Serve(options);
    } catch (const std::exception& error) {
        std::cerr << "roam-server: " << error.what() << '\n';
        return 1;
    }
}
