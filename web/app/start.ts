// The start page: the site's worker, the build it runs, and installing the site as an app where the
// browser offers it.
import { startSite } from './site';

// Chromium's install prompt, which a page may offer from its own button.
interface InstallPrompt extends Event {
    prompt(): Promise<void>;
    userChoice: Promise<{ outcome: 'accepted' | 'dismissed' }>;
}

const build = document.getElementById('siteBuild');
document.addEventListener('keyloom-site-version', (event) => {
    const version = (event as CustomEvent<string>).detail;
    const hash = version.split('+')[1];
    if (build && hash) build.textContent = ` (build ${hash})`;
});

const install = document.getElementById('btnInstall') as HTMLButtonElement | null;
let offered: InstallPrompt | null = null;
window.addEventListener('beforeinstallprompt', (event) => {
    event.preventDefault();
    offered = event as InstallPrompt;
    if (install) install.hidden = false;
});
install?.addEventListener('click', () => {
    if (!offered) return;
    void offered.prompt();
    void offered.userChoice.finally(() => {
        offered = null;
        install.hidden = true;
    });
});
window.addEventListener('appinstalled', () => {
    if (install) install.hidden = true;
});
// Started as the installed app: nothing to install.
if (matchMedia('(display-mode: standalone)').matches) document.getElementById('siteInstallHint')?.setAttribute('hidden', '');

void startSite({ needsIsolation: false });
