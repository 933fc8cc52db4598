#!/usr/bin/env bash
# The certificates that let a phone on the same network open the page over https (a secure context: the service
# worker, installing and full screen need one), in $1 (kept out of git; the folder 0700, private keys 0600):
#   ca.crt, ca.key        this machine's own certificate authority, made once. A phone trusts it once (the page on
#                         the plain-http port tells how). It may sign only for loopback, private and link-local
#                         addresses, localhost, *.local and the addresses this machine had when it was made
#                         (name constraints), so a copy of its key could not vouch for anyone else's site.
#   server.crt, server.key  the page's certificate for localhost and the machine's addresses ($2..., or those of
#                         `hostname -I`), signed by the CA; made again when the addresses change or within 30 days
#                         of its end (397 days, as phones accept).
# Safe to run again. Prints nothing unless it makes something.
set -euo pipefail
dir=$1
shift
addresses=("$@")
if [ ${#addresses[@]} -eq 0 ]; then
  for ip in $(hostname -I 2>/dev/null); do
    case "$ip" in *:*) ;; *) addresses+=("$ip") ;; esac
  done
fi
mkdir -p "$dir"
chmod 700 "$dir"
umask 077

private='10.0.0.0/255.0.0.0 172.16.0.0/255.240.0.0 192.168.0.0/255.255.0.0 169.254.0.0/255.255.0.0 127.0.0.0/255.0.0.0'
covered() {  # whether IPv4 address $1 lies in one of the CA's permitted ranges (file ca.ranges)
  local ip=$1 net mask a b c d n1 n2 n3 n4 m1 m2 m3 m4
  IFS=. read -r a b c d <<< "$ip"
  for range in $(cat "$dir/ca.ranges"); do
    net=${range%/*} mask=${range#*/}
    IFS=. read -r n1 n2 n3 n4 <<< "$net"
    IFS=. read -r m1 m2 m3 m4 <<< "$mask"
    if (( (a & m1) == n1 && (b & m2) == n2 && (c & m3) == n3 && (d & m4) == n4 )); then return 0; fi
  done
  return 1
}

[ -s "$dir/ca.ranges" ] || echo "$private" | tr ' ' '\n' > "$dir/ca.ranges"
if [ ! -s "$dir/ca.key" ] || [ ! -s "$dir/ca.crt" ]; then
  ranges=$private
  for ip in "${addresses[@]}"; do
    echo "$ranges" | tr ' ' '\n' > "$dir/ca.ranges"
    covered "$ip" || ranges="$ranges $ip/255.255.255.255"
  done
  echo "$ranges" | tr ' ' '\n' > "$dir/ca.ranges"
  {
    echo '[req]'
    echo 'distinguished_name = dn'
    echo 'prompt = no'
    echo '[dn]'
    echo "CN = Mousegame local CA ($(hostname -s 2>/dev/null || echo this machine))"
    echo '[ca]'
    echo 'basicConstraints = critical, CA:TRUE, pathlen:0'
    echo 'keyUsage = critical, keyCertSign, cRLSign'
    echo 'subjectKeyIdentifier = hash'
    echo 'nameConstraints = critical, @names'
    echo '[names]'
    echo 'permitted;DNS.1 = localhost'
    echo 'permitted;DNS.2 = .local'
    i=1
    for r in $ranges; do echo "permitted;IP.$i = $r"; i=$((i + 1)); done
    echo "permitted;IP.$i = 0:0:0:0:0:0:0:1/ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"
    echo "permitted;IP.$((i + 1)) = fc00:0:0:0:0:0:0:0/fe00:0:0:0:0:0:0:0"
  } > "$dir/ca.cnf"
  openssl req -x509 -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -sha256 -days 3650 \
    -config "$dir/ca.cnf" -extensions ca -keyout "$dir/ca.key" -out "$dir/ca.crt" 2>/dev/null
  rm -f "$dir/server.crt"
  echo "web: made a local certificate authority in $dir (trust ca.crt once on the phone)"
fi
chmod 600 "$dir/ca.key"
chmod 644 "$dir/ca.crt"

for ip in "${addresses[@]}"; do
  covered "$ip" || echo "web: warning: the local CA may not sign for $ip (remove $dir to make a new one)" >&2
done

names="DNS:localhost,IP:127.0.0.1,IP:0:0:0:0:0:0:0:1"
for ip in "${addresses[@]}"; do
  covered "$ip" && names="$names,IP:$ip"
done
if [ -s "$dir/server.crt" ] && [ -s "$dir/server.key" ] && [ "$(cat "$dir/server.names" 2>/dev/null)" = "$names" ] &&
   openssl x509 -in "$dir/server.crt" -noout -checkend $((30 * 86400)) >/dev/null; then
  exit 0
fi
{
  echo 'basicConstraints = critical, CA:FALSE'
  echo 'keyUsage = critical, digitalSignature, keyEncipherment'
  echo 'extendedKeyUsage = serverAuth'
  echo 'authorityKeyIdentifier = keyid'
  echo "subjectAltName = $names"
} > "$dir/server.ext"
openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj "/CN=Mousegame on $(hostname -s 2>/dev/null || echo localhost)" \
  -keyout "$dir/server.key" -out "$dir/server.csr" 2>/dev/null
openssl x509 -req -in "$dir/server.csr" -CA "$dir/ca.crt" -CAkey "$dir/ca.key" -CAcreateserial -days 397 -sha256 \
  -extfile "$dir/server.ext" -out "$dir/server.crt" 2>/dev/null
chmod 600 "$dir/server.key"
rm -f "$dir/server.csr"
echo "$names" > "$dir/server.names"
echo "web: made the page's certificate for $(echo "$names" | sed 's/DNS://g; s/IP://g; s/,/ /g')"
