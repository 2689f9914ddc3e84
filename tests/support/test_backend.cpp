/*
 * Runs a real backend server in the test, with ways round it for checking and arranging: operator
 * access straight to its database, and the mails it spools into the temporary folder. TestPlayer
 * goes the other way, over HTTP, and keeps the id and session that answers give it. Registering
 * joins the two, since the player asks for a code that the backend object then reads from the
 * mail.
 */
#include "support/test_backend.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/text.h"
#include "server/backend/backend_server.h"

namespace roam {
namespace {

std::string Operate(const std::string& databaseUrl, server::Operation operation, const std::string& path,
                    const Json& value) {
    // Each call opens its own store on the database and does not pass through the server, so it
    // also works while that is stopped. It uses the true time, not the shifted clock.
    server::Store store(databaseUrl);
    const server::Answer answer =
        server::Documents(store).AsOperator(operation, path, value.Dump(), server::SystemTime());
    if (!answer.Ok()) throw std::runtime_error(path + ": " + answer.text);
    return answer.text;
}

}  // namespace

TestBackend::TestBackend(std::string url)
    : databaseUrl(url.empty() ? "sqlite3://" + folder.Path() + "/backend.db" : std::move(url)) {
    Start();
}

TestBackend::~TestBackend() = default;

std::string TestBackend::Url() const { return Concat("http://127.0.0.1:", port); }

BackendSettings TestBackend::Settings() const { return {.url = Url(), .name = Url(), .waitForReplies = true}; }

void TestBackend::Stop() { running.reset(); }

void TestBackend::Start() {
    // The port is 0 at the first start, which lets the system choose. The choice is kept below, so
    // a later start returns to the same address. The clock adds the offset at each reading, so
    // advancing it affects a server that is already running.
    running = std::make_unique<server::BackendServer>(server::BackendServerOptions{
        .listen = {.port = port},
        .databaseUrl = databaseUrl,
        .mail = {.spoolFolder = folder.Path() + "/mail"},
        .clock = [this] { return server::SystemTime() + clockOffsetSeconds * (server::kMinute / 60); }});
    port = running->Port();
}

Json TestBackend::Read(const std::string& path) const {
    return Json::Parse(Operate(databaseUrl, server::Operation::Read, path, {})).value();
}

void TestBackend::Write(const std::string& path, const Json& value) const {
    Operate(databaseUrl, server::Operation::Replace, path, value);
}

std::vector<std::string> TestBackend::MailsTo(const std::string& address) const {
    std::error_code noMailYet;
    // Directory order is unspecified, so the set sorts the files by path; oldest first rests on
    // the spool's file names sorting by time. A mail folder that does not exist yet gives no
    // files.
    const std::set<std::filesystem::path> files(std::filesystem::directory_iterator(folder.Path() + "/mail", noMailYet),
                                                std::filesystem::directory_iterator());
    std::vector<std::string> mails;
    for (const std::filesystem::path& path : files) {
        std::ifstream file(path);
        std::string mail(std::istreambuf_iterator<char>(file), {});
        if (Contains(mail, "\r\nTo: " + ToLower(address) + "\r\n")) mails.push_back(std::move(mail));
    }
    return mails;
}

std::string TestBackend::LastCode(const std::string& address) const {
    constexpr std::string_view kLead = "Your code is ";
    const std::vector<std::string> mails = MailsTo(address);
    if (mails.empty() || !Contains(mails.back(), kLead)) return "";
    // The six characters after the lead: "Your code is 123456" gives "123456".
    return mails.back().substr(mails.back().find(kLead) + kLead.size(), 6);
}

TestPlayer::TestPlayer(std::string url, std::string trustedCertificate)
    : url(std::move(url)), trustedCertificate(std::move(trustedCertificate)) {
    Adopt(Send("POST", "/auth/anonymous"));
}

HttpResponse TestPlayer::Send(const std::string& method, const std::string& path, const std::string& body) {
    lane.Send(0, {.method = method,
                  .url = url + path,
                  .session = session,
                  .body = body,
                  .trustedCertificate = trustedCertificate});
    while (!lane.WaitUntilIdle(1)) {
    }
    // The lane carries one request at a time here, so the only finished one is the answer.
    return lane.TakeFinished().at(0).response;
}

std::string TestPlayer::AskForCode(const std::string& address) {
    return Get("/sendToken?user_email=" + PercentEncode(address));
}

std::string TestPlayer::CheckCode(const std::string& code, const std::string& handle) {
    return Get("/checkToken?token=" + code + "&client_hash=" + PercentEncode(handle));
}

std::string TestPlayer::EarnTicket(const TestBackend& backend, const std::string& address) {
    const std::string handle = AskForCode(address);
    // "passed abc" gives the ticket "abc"; an answer without that lead comes back as it is.
    return Replace(CheckCode(backend.LastCode(address), handle), "passed ", "");
}

HttpResponse TestPlayer::Prove(const std::string& action, const std::string& address, const std::string& ticket) {
    const HttpResponse answer =
        Send("POST", "/auth/" + action, Json::Object({{"email", address}, {"ticket", ticket}}).Dump());
    Adopt(answer);
    return answer;
}

void TestPlayer::Register(const TestBackend& backend, const std::string& address) {
    const HttpResponse answer = Prove("link", address, EarnTicket(backend, address));
    if (answer.status != 200) throw std::runtime_error("Cannot register: " + answer.text);
}

void TestPlayer::Adopt(const HttpResponse& answer) {
    // An answer that is not JSON counts as an empty value, and a field that is missing leaves the
    // id or session as it was.
    const Json json = Json::Parse(answer.text).value_or(Json());
    id = json["id"].AsText(id);
    session = json["session"].AsText(session);
}

}  // namespace roam
