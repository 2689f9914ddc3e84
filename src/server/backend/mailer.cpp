/*
 * Composes a mail into one complete message, then hands it to an SMTP relay or, when no relay URL
 * is set, writes it as a file into the spool folder. Recipient and subject go into the headers
 * unchanged, so an address should have passed NormalizeAddress before it gets here. Spooled mails
 * are found again by searching their text for exact header and body lines, so a change to how a
 * message is laid out must keep that search working.
 */
#include "server/backend/mailer.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/log.h"
#include "server/backend/secrets.h"

namespace roam::server {
namespace {

constexpr size_t kMaxAddressLength = 254;
constexpr long kSmtpTimeoutSeconds = 8;  // Shorter than the client waits for a function.

// Empty text fails, which is how an address with nothing before its @ is refused. Capitals fail as
// well, so the text must be in lower case already.
bool OnlyHas(std::string_view text, std::string_view punctuation) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || punctuation.find(c) != std::string_view::npos;
    });
}

// Compose writes these bytes and DropMailsOf searches for them. The leading line break ties a
// match to the start of a line.
constexpr char kRecipientHeader[] = "\r\nTo: ";
// Compose does not add this line; it has to be in the mail's own text. It matches even as the
// first line there, because the blank line after the headers ends in CR LF.
constexpr char kSenderLine[] = "\r\nUser: ";  ///< Opens a mail sent on a user's behalf.

std::string Compose(const MailOptions& options, const Mail& mail) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char date[64];
    // The fixed +0000 holds because gmtime_r gives UTC. It fills a local variable, so concurrent
    // calls do not share a buffer.
    std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S +0000", gmtime_r(&now, &utc));

    std::string message = Concat("Date: ", date, "\r\nFrom: \"Roam & Wonder\" <", options.sender, ">", kRecipientHeader,
                                 mail.recipient, "\r\nSubject: ", mail.subject,
                                 "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n");
    // A lone CR or LF in a player's text could end the message early at a lenient relay.
    for (const char c : mail.text) {
        // Both "a\nb" and "a\r\nb" come out as "a\r\nb"; a CR on its own disappears.
        if (c == '\n') message += '\r';
        if (c != '\r' && c != '\0') message += c;
    }
    return message + "\r\n";
}

// The mail is written under a .tmp name and then renamed, so a reader that looks for .eml files
// does not meet one still being written.
bool Spool(const std::filesystem::path& folder, const std::string& message) {
    std::error_code error;
    // True only when the folder was created just now, so a folder that already exists keeps its
    // permissions.
    if (std::filesystem::create_directories(folder, error)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    // The random part keeps two mails apart that are written in the same clock tick.
    const std::string name = std::to_string(now) + "-" + RandomToken().substr(0, 8);
    std::ofstream file(folder / (name + ".tmp"), std::ios::binary);
    file << message;
    // Closing flushes the buffer, so a late write error already shows in the stream when it is
    // tested below.
    file.close();
    std::filesystem::rename(folder / (name + ".tmp"), folder / (name + ".eml"), error);
    if (file && !error) return true;
    Log::Warn("Cannot write mail into ", folder.string());
    return false;
}

// The colon after the host is part of the match, so a host whose name merely begins with
// "localhost" does not count as local. Neither does a local URL without a port.
bool IsLocalRelay(std::string_view url) {
    return url.starts_with("smtp://127.0.0.1:") || url.starts_with("smtp://localhost:");
}

bool Submit(const MailOptions& options, const std::string& recipient, std::string message) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(
        curl_slist_append(nullptr, recipient.c_str()), curl_slist_free_all);
    // The stream reads the string's own buffer, so `message` must stay alive and unchanged until
    // the transfer ends.
    const std::unique_ptr<FILE, int (*)(FILE*)> source(fmemopen(message.data(), message.size(), "r"), fclose);
    if (!curl || !recipients || !source) return false;

    curl_easy_setopt(curl.get(), CURLOPT_URL, options.smtpUrl.c_str());
    // A URL with any other scheme makes the transfer fail instead of being fetched.
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // Away from this machine the transfer fails if the relay offers no TLS, rather than sending
    // password and mail in the clear. The braces make a long, which this variadic call expects.
    curl_easy_setopt(curl.get(), CURLOPT_USE_SSL,
                     long{IsLocalRelay(options.smtpUrl) ? CURLUSESSL_NONE : CURLUSESSL_ALL});
    if (!options.smtpUser.empty()) {
        curl_easy_setopt(curl.get(), CURLOPT_USERNAME, options.smtpUser.c_str());
        curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, options.smtpPassword.c_str());
    }
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, options.sender.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    // With no read callback set, libcurl reads this FILE with fread.
    curl_easy_setopt(curl.get(), CURLOPT_READDATA, source.get());
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, kSmtpTimeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which is not safe in a program with
    // several threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);

    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK) Log::Warn("Cannot send mail: ", curl_easy_strerror(result));
    return result == CURLE_OK;
}

}  // namespace

std::optional<std::string> NormalizeAddress(std::string_view address) {
    // Checked before trimming, so that an address with a line break at its end is refused, not
    // repaired.
    if (address.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
    const std::string lower = ToLower(Trim(address));

    const size_t at = lower.find('@');
    if (at == std::string::npos || lower.size() > kMaxAddressLength) return std::nullopt;
    const std::string domain = lower.substr(at + 1);
    // The domain needs a dot inside it: "localhost", ".com" and "com." all fail. A second @ would
    // land in the domain, where OnlyHas refuses it.
    const bool dotted = domain.find('.') != std::string::npos && !domain.starts_with('.') && !domain.ends_with('.');
    if (!dotted || !OnlyHas(domain, ".-") || !OnlyHas(lower.substr(0, at), ".-_+'=&")) return std::nullopt;
    return lower;
}

// The comparison is exact, so `address` must be in the normalized form that the mail was sent to.
// An empty argument matches nothing.
void DropMailsOf(const MailOptions& options, const std::string& address, const std::string& userId) {
    std::error_code error;
    // If the folder cannot be opened, `error` is set and the loop runs zero times.
    for (const auto& entry : std::filesystem::directory_iterator(options.spoolFolder, error)) {
        if (entry.path().extension() != ".eml") continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string message{std::istreambuf_iterator<char>(file), {}};
        // The closing CR LF demands a whole value; likewise below, user "4" does not match a line
        // for user "42".
        const bool toAddress = !address.empty() && Contains(message, Concat(kRecipientHeader, address, "\r\n"));
        const bool onBehalf = !userId.empty() && Contains(message, Concat(kSenderLine, userId, "\r\n"));
        if (toAddress || onBehalf) std::filesystem::remove(entry.path(), error);
    }
}

bool SendMail(const MailOptions& options, const Mail& mail) {
    std::string message = Compose(options, mail);
    if (options.smtpUrl.empty()) return Spool(options.spoolFolder, message);
    return Submit(options, mail.recipient, std::move(message));
}

}  // namespace roam::server
