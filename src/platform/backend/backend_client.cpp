/*
 * Sends requests to the backend and hands their answers back from within Pump. Send and
 * AnswerLocally put an entry in pending under a rising id; Collect fills in the replies from the
 * lanes, and Pump takes answered entries out and gives them to Deliver. The status of each answer
 * outside the web lane drives the connected flag, the probing while the backend is out of reach
 * and the end of a refused session. Watchers are served by repeated reads in Poll.
 */
#include "platform/backend/backend_client.h"

#include <stdexcept>

#include "platform/backend/database.h"
#include "platform/backend/functions.h"
#include "platform/backend/protocol.h"
#include "platform/log.h"

namespace roam {
namespace {

constexpr float kProbeSeconds = 5;
constexpr float kPollSeconds = 2;
constexpr float kFlushSeconds = 2;
constexpr int kFirstServerError = 500;
constexpr size_t kMaxRefusalLength = 120;

BackendClient* current = nullptr;

Reply ToReply(BackendClient::Lane lane, HttpResponse response) {
    if (response.status == 0) return {.error = response.text};
    if (response.status / 100 != 2) {
        // The backend words its refusals; anything longer is some proxy's page.
        const bool worded =
            lane != BackendClient::Lane::Web && !response.text.empty() && response.text.size() <= kMaxRefusalLength;
        return {.error = worded ? response.text : Concat("HTTP status ", response.status)};
    }
    // An empty answer in the data lane is a success without a value, not a parse error.
    if (lane != BackendClient::Lane::Data || response.text.empty()) return {.text = std::move(response.text)};
    std::optional<Json> value = Json::Parse(response.text);
    if (!value) return {.error = "The answer is not JSON"};
    return {.text = std::move(response.text), .value = std::move(*value)};
}

}  // namespace

BackendClient::BackendClient(BackendSettings given) : settings(std::move(given)) {
    if (!settings.url.empty() && !IsPrivateUrl(settings.url)) {
        Log::Warn("Playing offline: the address of a backend on another machine must start with https://");
        // With an empty URL, Send answers each request locally with an error, those of the web
        // lane included.
        settings.url.clear();
    }
    session = BackendSession::Load(settings.name);
    current = this;
}

BackendClient::~BackendClient() {
    current = nullptr;
    lanes[static_cast<int>(Lane::Data)].WaitUntilIdle(kFlushSeconds);
}

BackendClient& BackendClient::Current() {
    if (!current) throw std::logic_error("The backend is used without an engine");
    return *current;
}

void BackendClient::Pump(float seconds) {
    Collect();
    // Requests that the callbacks make are left for a later frame.
    std::vector<Pending> answered;
    for (auto each = pending.begin(); each != pending.end();) {
        if (!each->second.reply) {
            ++each;
            continue;
        }
        // Taken out of the map before any callback runs, since a callback may call Send and so add
        // to pending. The map is walked by id, so answers of one frame are delivered in the order
        // of asking.
        answered.push_back(std::move(each->second));
        each = pending.erase(each);
    }
    for (Pending& each : answered) Deliver(each);

    Probe(seconds);
    std::erase_if(watchers, [](const auto& watcher) { return !watcher->owner; });
    for (const auto& watcher : watchers) Poll(watcher, seconds);
}

void BackendClient::Collect() {
    if (pending.empty()) return;
    for (HttpLane& lane : lanes) {
        // With waitForReplies the frame blocks until the lane is idle, however many waits that
        // takes.
        while (settings.waitForReplies && !lane.WaitUntilIdle(kFlushSeconds)) {
        }
        for (HttpLane::Finished& finished : lane.TakeFinished()) {
            Pending& waiting = pending.at(finished.id);
            waiting.status = finished.response.status;
            waiting.reply = ToReply(waiting.lane, std::move(finished.response));
        }
    }
}

void BackendClient::Deliver(Pending& answered) {
    Request::State& state = *answered.request.state;
    state.reply = std::move(*answered.reply);
    if (answered.onReply) answered.onReply(state.reply);
    state.done = true;
    // Runs before the callbacks, so they already see that a refused session has gone. Local
    // answers keep the default web lane and so say nothing about the connection.
    if (answered.lane != Lane::Web) NoteStatus(answered);
    for (const Request::Callback& callback : std::exchange(state.callbacks, {})) callback(state.reply);
}

void BackendClient::NoteStatus(const Pending& answered) {
    // A status from 1 to 499 counts as reached, so a 404 does, while 0 and 503 do not.
    const bool reached = answered.status != 0 && answered.status < kFirstServerError;
    // A countdown that is already running goes on: with 3 seconds left, another failure leaves 3
    // and does not start again at 5.
    secondsToProbe = reached ? std::nullopt : std::optional(secondsToProbe.value_or(kProbeSeconds));
    if (std::exchange(connected, reached) != reached) connectionChanged.Emit(reached);

    // Comparing tokens keeps a late refusal of an earlier session from signing out the user who
    // has come since.
    if (answered.status == backend_protocol::kStatusNoSession && session && session->token == answered.token) {
        SetSession(std::nullopt);
        sessionEnded.Emit();
    }
}

void BackendClient::Probe(float seconds) {
    if (!secondsToProbe || (*secondsToProbe -= seconds) > 0) return;
    secondsToProbe.reset();
    Functions::Call("getServerTime");
}

void BackendClient::Poll(const std::shared_ptr<Watcher>& watcher, float seconds) {
    watcher->secondsToPoll -= seconds;
    if (watcher->polling || watcher->secondsToPoll > 0 || !session) return;
    watcher->polling = true;
    // The watcher may be removed while the read is under way, hence the weak pointer. Once locked,
    // it stays alive through onChange, even if that calls Unwatch.
    Database::Read(watcher->path).Then(watcher->owner, [weak = std::weak_ptr(watcher)](const Reply& reply) {
        const std::shared_ptr<Watcher> polled = weak.lock();
        if (!polled) return;
        polled->polling = false;
        polled->secondsToPoll = kPollSeconds;
        // seen starts without a value, so the first successful answer calls onChange, and later
        // ones do so when the text differs. A failed read leaves seen as it was.
        if (reply && std::exchange(polled->seen, reply.text) != reply.text) polled->onChange();
    });
}

void BackendClient::Watch(const std::string& path, Ref<Component> owner, std::function<void()> onChange) {
    // Replaces an earlier watch of the same path and owner; the new one has seen nothing yet and
    // is due at once.
    Unwatch(path, owner);
    watchers.push_back(std::make_shared<Watcher>(Watcher{path, owner, std::move(onChange)}));
}

void BackendClient::Unwatch(const std::string& path, Ref<Component> owner) {
    std::erase_if(watchers, [&](const auto& watcher) { return watcher->path == path && watcher->owner == owner; });
}

Request BackendClient::Send(Outgoing outgoing) {
    if (settings.url.empty()) return AnswerLocally({.error = "The game is offline"});
    if (outgoing.lane != Lane::Web) {
        outgoing.http.url.insert(0, settings.url);
        outgoing.http.session = Token();
        outgoing.http.trustedCertificate = settings.trustedCertificate;
    }
    const Request request;
    // The token is kept with the entry for NoteStatus, and copied before the request is moved into
    // its lane.
    pending.emplace(nextId, Pending{request, outgoing.lane, outgoing.http.session, std::move(outgoing.onReply)});
    lanes[static_cast<int>(outgoing.lane)].Send(nextId++, std::move(outgoing.http));
    return request;
}

Request BackendClient::AnswerLocally(Reply reply) {
    const Request request;
    pending.emplace(nextId++, Pending{.request = request, .reply = std::move(reply)});
    return request;
}

void BackendClient::SetSession(std::optional<BackendSession> next) {
    session = std::move(next);
    BackendSession::Save(settings.name, session);
}

}  // namespace roam
