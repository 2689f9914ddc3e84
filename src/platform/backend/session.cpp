/*
 * Keeps sign-ins in one JSON file, as an object with a member for each backend's name. Loading and
 * saving both read the whole file, and a session must pass `FromJson` before it is handed out.
 */
#include "platform/backend/session.h"

#include "platform/backend/protocol.h"
#include "platform/log.h"
#include "platform/storage/files.h"

namespace roam {
namespace {

constexpr char kFileName[] = "sessions.json";

Json ReadAll() {
    std::string text;
    if (Files::Read(kFileName, text) != ReadStatus::Ok) return Json::Object();
    if (const std::optional<Json> all = Json::Parse(text); all && all->IsObject()) return *all;
    // Text that is not a JSON object is moved out of the way, so the next save starts afresh.
    Files::SetAside(kFileName);
    return Json::Object();
}

}  // namespace

std::optional<BackendSession> BackendSession::FromJson(const Json& json) {
    // The token must pass `IsKey`, which refuses line breaks and more than 128 characters. The
    // email is not checked.
    BackendSession session{{json["id"].AsText(), json["email"].AsText()}, json["session"].AsText()};
    // The id goes into paths and the token into a header.
    if (!backend_protocol::IsUserId(session.user.id) || !backend_protocol::IsKey(session.token)) return std::nullopt;
    return session;
}

std::optional<BackendSession> BackendSession::Load(const std::string& backend) { return FromJson(ReadAll()[backend]); }

void BackendSession::Save(const std::string& backend, const std::optional<BackendSession>& session) {
    Json all = ReadAll();
    // The old entry goes first, so saving no session forgets the sign-in and leaves other
    // backends' entries.
    all.Remove(backend);
    if (session) {
        all.Set(backend,
                Json::Object({{"id", session->user.id}, {"email", session->user.email}, {"session", session->token}}));
    }
    if (const WriteResult written = Files::Write(kFileName, all.Dump()); !written) {
        Log::Warn("The sign-in will not outlast this run: ", written.error);
    }
}

}  // namespace roam
