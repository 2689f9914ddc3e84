/*
 * Binds the options and subcommands of a CLI11 app to fields of the caller's ServerCommand.
 * Registering them stores none of their values; the parse does that later through the kept
 * references, so the command has to outlive the parse. The SMTP password is the exception, read
 * from the environment during registration. After the parse an unset operation means serving, and
 * a set one names the database command that path and value belong to.
 */
#include "server/server_options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

namespace roam::server {
namespace {

void AddServiceOptions(CLI::App& app, ServerCommand& command) {
    BackendServerOptions& backend = command.backend;
    RoomServerOptions& rooms = command.rooms;
    // Port 0 passes the check, but a connection limit has to be at least 1.
    const CLI::Range ports(0, 65535);
    const CLI::Range connections(1, RoomServerOptions::kMostConnections);
    app.add_option("--listen", rooms.address, "The address to serve on")->capture_default_str();
    app.add_option("--backend-port", backend.listen.port, "TCP; 0 takes a free one")
        ->check(ports)
        ->capture_default_str();
    app.add_option("--rooms-port", rooms.port, "UDP; 0 takes a free one")->check(ports)->capture_default_str();
    app.add_option("--rooms-connections", rooms.maxConnections, "Room clients at a time")
        ->check(connections)
        ->capture_default_str();
    app.add_option("--rooms-connections-per-address", rooms.maxConnectionsPerAddress,
                   "Room clients at a time from one IP address")
        ->check(connections)
        ->capture_default_str();
    // A --database on the command line wins over ROAM_DATABASE, which wins over the value
    // databaseUrl already holds.
    app.add_option("--database", backend.databaseUrl, "sqlite3://FILE or postgresql://...")
        ->envname("ROAM_DATABASE")
        ->capture_default_str();
    app.add_option("--config", backend.configFolder, "The folder of the packaged configuration documents");

    CLI::Option* certificate =
        app.add_option("--tls-certificate", backend.listen.tlsCertificate, "PEM file with the chain");
    app.add_option("--tls-key", backend.listen.tlsKey, "PEM file with its key")->needs(certificate);
    // Each of the two needs the other, so giving one alone fails the parse. The lookup by name
    // finds only options already added, hence its place after --tls-key.
    certificate->needs("--tls-key");

    app.add_option("--smtp", backend.mail.smtpUrl, "smtp://HOST:PORT or smtps://HOST:PORT; see ROAM_SMTP_PASSWORD");
    app.add_option("--smtp-user", backend.mail.smtpUser, "Who signs in there");
    app.add_option("--mail-spool", backend.mail.spoolFolder, "Where mail goes without --smtp")->capture_default_str();
    app.add_option("--mail-from", backend.mail.sender, "The sender of all mail");
    app.add_option("--feedback-to", backend.mail.feedbackRecipient, "Who gets the players' feedback");
    // Not an option, because any user of the machine can see a command line.
    if (const char* password = std::getenv("ROAM_SMTP_PASSWORD")) backend.mail.smtpPassword = password;
}

void AddOperatorCommands(CLI::App& app, ServerCommand& command) {
    const auto add = [&](const char* name, const char* description, Operation operation) {
        // Fallthrough hands options the subcommand does not know to the main app, so "get users
        // --database URL" is accepted.
        CLI::App* subcommand = app.add_subcommand(name, description)->fallthrough();
        // The operation is captured by value, because this parameter is gone by the time the parse
        // runs the callback.
        subcommand->callback([&command, operation] { command.operation = operation; });
        subcommand->add_option("path", command.path, "Keys joined by /")->required(operation != Operation::Read);
        if (operation == Operation::Replace || operation == Operation::Update) {
            subcommand->add_option("json", command.value, "The value, or - to read it from standard input")->required();
        }
    };
    add("get", "Print a node of the database", Operation::Read);
    add("set", "Replace a node", Operation::Replace);
    add("update", "Replace some members of a node", Operation::Update);
    add("remove", "Remove a node", Operation::Remove);
    // At most one command per run, which lets the subcommands share command.path and
    // command.value.
    app.require_subcommand(0, 1);
}

}  // namespace

void AddServerCommandLine(CLI::App& app, ServerCommand& command) {
    AddServiceOptions(app, command);
    AddOperatorCommands(app, command);
}

}  // namespace roam::server
