#!/bin/sh
# Runs COMMAND with Chromium's policy folder replaced by a private one that holds POLICY alone, so
# that the browser started by COMMAND gets the test's grant and nothing else on this machine does.
# Runs inside a mount namespace of its own (unshare --mount --propagation private): the folder is a
# tmpfs that only COMMAND and its children see, gone with them; /etc itself is never written.
#   private-policy.sh OUTER_NAMESPACE POLICY COMMAND [ARGS...]
# OUTER_NAMESPACE: readlink /proc/self/ns/mnt of the caller, to refuse running in the caller's own.
set -eu
outer=$1 policy=$2
shift 2
if [ "$(readlink /proc/self/ns/mnt)" = "$outer" ]; then
    echo "private-policy.sh: not in a mount namespace of its own; refusing to mount over /etc" >&2
    exit 1
fi
etc=/etc/chromium
if [ -d "$etc/policies" ]; then
    mount -t tmpfs -o mode=0755,size=1m keyloom-test-policies "$etc/policies"
else
    # No policy folder to cover: a private /etc/chromium, holding what the package put there.
    kept=$(mktemp -d)
    cp -a "$etc/." "$kept"
    mount -t tmpfs -o mode=0755,size=4m keyloom-test-policies "$etc"
    cp -a "$kept/." "$etc"
    rm -rf "$kept"
fi
mkdir -p "$etc/policies/managed"
cp "$policy" "$etc/policies/managed/keyloom-tests.json"
exec "$@"
