# Sourced by the benchmark scripts that run beside busy processes, as a loaded machine runs them:
# sets $work to a scratch folder and makes keep_busy N start N busy processes; both go at exit.
work=$(mktemp -d)
busy_pids=""
cleanup() {
    for pid in $busy_pids; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

keep_busy() {
    i=0
    while [ "$i" -lt "$1" ]; do
        sh -c 'while :; do :; done' &
        busy_pids="$busy_pids $!"
        i=$((i + 1))
    done
}
